#pragma once
// TextValidador: the program's captioned input box. A placeholder (Caption) shows while the
// box is empty; the kind (`tipo`) decides which keys it takes, how it rewrites its text
// while the user types and whether it checks the text when the user leaves it:
//   1 whole amounts: number keys; a numeric text is rewritten with no decimals and the
//     regional digit grouping ("2750" reads "2.750"), the caret at the end;
//   2 document number: a number or two numbers joined by "-"; leaving with anything else
//     warns "El número no es un valor valido" and keeps the focus;
//   3 plain numbers: number keys, no rewriting;
//   4 currency amounts: number keys; a numeric text is rewritten in the regional currency
//     form;
//   5 secret text: any key; shown as "X" when the box was loaded with kind 5;
//   anything else: free text.
// Change is raised after every change of the text (after any rewriting); KeyPress is
// raised for every key after the kind's filter, with 0 for a dropped key, and a handler
// may change or drop the key before the box takes it.
// A text the program sets leaves the caret at the start (at the end when the box rewrote
// it), so that the box focused next has the whole text selected and the first key typed
// replaces it; in a box that already has the focus it is selected whole, unless the user
// has typed there since (then the caret stays where the user types).

#include "platform/ui/PropertyBag.h"

#include <QWidget>

class QLineEdit;
namespace ui {
class CajaTexto;
}

class TextValidador : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(qint32 tipo READ tipo WRITE setTipo)
public:
    explicit TextValidador(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // The text without blanks at either end.
    QString Text() const;
    // Sets the box's text: a change, which may rewrite it. The caret goes to the start (the
    // text selected in a focused box), unless the box rewrote the text (then it is at the
    // end) or the user is typing in it.
    void setText(const QString& texto);
    qint32 tipo() const { return m_tipo; }
    void setTipo(qint32 tipo) { m_tipo = tipo; }
    // A touch on the box opens the numeric keypad: always for the number kinds (1, 3, 4),
    // and for a free-text box that holds a number (a year, a document number) when set.
    bool TecladoNumerico() const;
    void setTecladoNumerico(bool numerico) { m_tecladoNumerico = numerico; }
    // The keypad has no "," where the box holds a whole number: kind 1 (which shows no
    // decimals), or a box set so (a count, a code, a whole percent).
    bool TecladoEntero() const { return m_tecladoEntero || m_tipo == 1; }
    void setTecladoEntero(bool entero) { m_tecladoEntero = entero; }
    bool Enabled() const;
    void setEnabled(bool valor);

    // Design-time settings: "Text", "Caption" and "Tipo" (loaded with kind 5, the box shows
    // "X" for every character).
    void ReadProperties(const ui::PropertyBag& bolsa);
    void WriteProperties(ui::PropertyBag& bolsa) const;

    // The document test: a number, or exactly two numbers joined by "-".
    static bool EsDocumentoValido(const QString& texto);
    // The pair test: exactly two numbers joined by "-".
    static bool EsParNumerico(const QString& texto);

    ui::CajaTexto* TextPrincipal = nullptr;  // the box the user types in
    QLineEdit* TextCaption = nullptr;        // the placeholder over it

    QSize sizeHint() const override;

signals:
    void Change();
    void KeyPress(qint16& KeyAscii);

protected:
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AlCambiar();
    void AlPulsar(int& KeyAscii);
    void FiltrarNumero(int& KeyAscii);
    void FiltrarDocumento(int& KeyAscii);
    void AlSalir();
    void AcomodarControles();
    void PonerTexto(const QString& texto);

    QString m_texto;
    QString m_caption;
    qint32 m_tipo = 0;
    bool m_avisando = false;
    bool m_tecladoNumerico = false;
    bool m_tecladoEntero = false;
    bool m_reescrito = false;  // the last change rewrote the text (caret at the end)
    bool m_tecleado = false;   // a key was typed since the box got the focus
    bool m_seleccionPendiente = false;  // the program's number, rewritten: selected when the focus comes
};
