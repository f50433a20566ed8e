#pragma once
// The courtesy concept pickers: the concepts (settings rows named "Cortesia...", or the
// three standard ones) as touch buttons, and "Cancelar". Shown modally; the caller then
// reads the public result: the caption pressed, or "" when the dialog was closed without
// a choice ("Cancelar", Escape or the window's close).
// dlgCortesiaNombres serves the payment panel; dlgTipoCortesia is its twin.

#include <QDialog>

class BotonCancelar;
class MatrizBotones;

class SelectorCortesia : public QDialog {
    Q_OBJECT
public:
    // Empties the result, reads the concepts and builds one button per concept.
    void Cargar();
    int exec() override;

    BotonCancelar* cmdCancelar = nullptr;

protected:
    SelectorCortesia(const QString& titulo, QString& resultado);
    MatrizBotones* m_matriz = nullptr;

private:
    QString& m_resultado;
};

class dlgCortesiaNombres : public SelectorCortesia {
    Q_OBJECT
public:
    static dlgCortesiaNombres* instance();
    dlgCortesiaNombres();
    QString Cortesia;
    MatrizBotones* mtzCortesias() const { return m_matriz; }
};

class dlgTipoCortesia : public SelectorCortesia {
    Q_OBJECT
public:
    static dlgTipoCortesia* instance();
    dlgTipoCortesia();
    QString cortesiaSeleccionada;
    MatrizBotones* mzCortesias() const { return m_matriz; }
};
