#pragma once
// A window that shows each touch control and opens each of the program's dialogs, so
// that a person can look at them and try them (tebrinpos --gallery).

class QWidget;

QWidget* CrearGaleria(QWidget* parent = nullptr);
