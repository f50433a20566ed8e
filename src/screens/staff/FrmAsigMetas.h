#pragma once
// FrmAsigMetas ("Asigancion Metas"): the daily sales goal of 19 days, from five days before
// the business date to thirteen after it, one row per day with its goal ("Sin Asignar"
// when it has none) and weekday. A click on a goal opens the edit box over it; Enter with
// a number writes it in the goal format (2 decimals when "Facturacion Decimales" is on).
// Closing the screen stores every day whose goal was typed (a goal only shown is left as
// stored); a goal cannot be removed here. No menu opens it. Single instance.

#include <QSet>
#include <QWidget>

class BtnGeneral;
class FlexGrid;
class TextValidador;

class FrmAsigMetas : public QWidget {
    Q_OBJECT
public:
    static FrmAsigMetas* instance();
    explicit FrmAsigMetas(QWidget* parent = nullptr);

    FlexGrid* msgMetas = nullptr;
    TextValidador* txtMeta = nullptr;
    BtnGeneral* ButtonGrabar = nullptr;

    static QString FormatoMeta(double meta);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void CargarMetas();
    void msgMetas_Click();
    void txtMeta_KeyPress(qint16& KeyAscii);
    bool GuardarMetas();

    bool m_cargado = false;
    QSet<int> m_editadas;  // grid rows whose goal was typed since the load
};
