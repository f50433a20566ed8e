#pragma once
// ControlListaReservas: a small control listing the pending reservations of one day in a
// collapsible panel ("Lista reservas pendiente hoy") and reporting the one clicked: its
// number (IdReserva) and deposit (valor, whole pesos). Both read 0 until the first click
// on a data row; a click on an empty list does nothing.

#include <QWidget>

#include "data/reservations/DAO_Reservas.h"

class ControlPanelXP;
class FlexGrid;

class ControlListaReservas : public QWidget {
    Q_OBJECT
public:
    explicit ControlListaReservas(QWidget* parent = nullptr);

    qint32 valor() const { return m_valor; }
    qint32 IdReserva() const { return m_idReserva; }
    // Fills the list with the pending reservations of the day (a date text); the
    // caption becomes "Reservas Fecha " and the day as passed.
    void CargarTabla(const QString& dia);
    void AjustarTabla();

    ControlPanelXP* Panel = nullptr;
    FlexGrid* Tabla = nullptr;

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Tabla_Click();
    int Columna(const QString& titulo) const;
    DAO_Reservas m_reservas;
    qint32 m_valor = 0;
    qint32 m_idReserva = 0;
};
