#pragma once
// DialogAcompanamientos ("ACOMPANAMIENTOS"): the accompaniment groups of one product,
// searched by name, edited in the shared group panel and saved whole with "Grabar".
// Modeless; no menu offers it.

#include <QString>
#include <QWidget>

class BtnGeneral;
class PanelAcompanamientos;
class TextSearch;

class DialogAcompanamientos : public QWidget {
    Q_OBJECT
public:
    static DialogAcompanamientos* instance();
    explicit DialogAcompanamientos(QWidget* parent = nullptr);

    TextSearch* TextNombreProducto = nullptr;
    PanelAcompanamientos* Panel = nullptr;
    BtnGeneral* CommandNuevo = nullptr;
    BtnGeneral* ButtonGrabar = nullptr;
    BtnGeneral* ButtonSalir = nullptr;

    QString CodigoProducto;
    QString NombreProducto;

    void ElegirProducto(const QStringList& fila);
    void Grabar();
};
