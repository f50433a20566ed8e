#pragma once
// The desktop's standard message box and input box, with the arguments and results the
// program uses everywhere: MsgBox(prompt, buttons + icon, title) and InputBox(prompt,
// title, default). An empty title is the application's title. Both are modal on the
// user-interface thread. A message box is at least as wide as its title.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <algorithm>

#include "Tactil.h"

namespace ui {

enum VbMsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum VbMsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The application's title (the title of the standard boxes when none is given).
inline QString TituloAplicacion()
{
    return QGuiApplication::applicationDisplayName();
}

// The icon a box's style asks for (vbCritical, vbQuestion, vbExclamation, vbInformation).
inline QMessageBox::Icon IconoMsgBox(int botones)
{
    switch (botones & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The room the window manager's frame takes beside a title: the window's icon, its title
// buttons (a finger wide on a touch station) and the frame's edges.
inline constexpr int kMarcoTitulo = kImagenLegible + 3 * kLadoTactil + 16;  // px

// The width a box needs for its title to show whole in its frame: the title in a bold face
// of the box's font (titles are drawn bold) beside the frame's icon and buttons, never wider
// than the screen.
inline int AnchoTitulo(const QWidget* caja)
{
    QFont letra = caja->font();
    letra.setBold(true);
    int ancho = QFontMetrics(letra).horizontalAdvance(caja->windowTitle()) + kMarcoTitulo;
    if (const QScreen* pantalla = caja->screen() ? caja->screen() : QGuiApplication::primaryScreen())
        ancho = std::min(ancho, pantalla->availableGeometry().width() - 16);
    return ancho;
}

// A box laid out by its own layout made at least as wide as its title (see AnchoTitulo);
// call it once its title and text are set, before it shows.
inline void AnchoDeSuTitulo(QWidget* caja)
{
    const int propio = caja->layout() ? caja->layout()->totalMinimumSize().width() : 0;
    caja->setMinimumWidth(std::max(AnchoTitulo(caja), propio));
}

// The standard message box, at least as wide as its title: the standard box sizes itself
// to its text and buttons each time it lays itself out, and keeps too little room for a
// long title beside the frame's buttons, which then cut it. Nor is it ever narrower than a
// text on one line: given less room than that line takes (a size set on it after the
// standard box sized itself), it widens again to show it whole, as far as the screen allows.
class CajaMensaje : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* e) override
    {
        const bool hecho = QMessageBox::event(e);
        switch (e->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Resize:
        case QEvent::WindowTitleChange:
        case QEvent::FontChange:
        case QEvent::StyleChange: ensanchar(); break;
        default: break;
        }
        return hecho;
    }

    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        ensanchar();
    }

private:
    // How much wider the box must be for its text, shown on one line, to show whole.
    int faltaAlTexto() const
    {
        for (const QLabel* etiqueta : findChildren<const QLabel*>())
            if (etiqueta->isVisible() && !etiqueta->wordWrap() && etiqueta->text() == text())
                return std::max(0, etiqueta->sizeHint().width() - etiqueta->width());
        return 0;
    }

    void ensanchar()
    {
        if (!isVisible() || !layout())
            return;
        int ancho = AnchoTitulo(this);
        if (const int falta = faltaAlTexto(); falta > 0) {
            const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
            const int cabe = pantalla ? pantalla->availableGeometry().width() - 16 : width() + falta;
            ancho = std::max(ancho, std::min(width() + falta, cabe));
        }
        if (width() >= ancho)
            return;
        layout()->activate();
        const int alto = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(ancho) : height();
        const int crece = ancho - width();
        setFixedSize(ancho, std::max(alto, layout()->totalMinimumSize().height()));
        // It stays centred where it was placed, inside the screen.
        int x = pos().x() - crece / 2;
        if (const QScreen* pantalla = screen()) {
            const QRect libre = pantalla->availableGeometry();
            x = std::clamp(x, libre.left(), std::max(libre.left(), libre.right() + 1 - frameGeometry().width()));
        }
        move(x, pos().y());
    }
};

// A box's button, big enough for a finger.
inline QPushButton* BotonMsgBox(QMessageBox& caja, const QString& texto, QMessageBox::ButtonRole rol)
{
    QPushButton* p = caja.addButton(texto, rol);
    p->setMinimumSize(96, 40);
    return p;
}

inline int MsgBox(const QString& prompt, int botones = vbOKOnly, const QString& titulo = {})
{
    CajaMensaje caja(QApplication::activeWindow());
    caja.setWindowTitle(titulo.isEmpty() ? TituloAplicacion() : titulo);
    caja.setWindowIcon(QApplication::windowIcon());
    caja.setText(prompt);
    caja.setIcon(IconoMsgBox(botones));
    struct Boton {
        const char* texto;
        int resultado;
        QMessageBox::ButtonRole rol;
    };
    QList<Boton> lista;
    switch (botones & 0x0F) {
    case vbOKCancel:
        lista = {{"Aceptar", vbOK, QMessageBox::AcceptRole}, {"Cancelar", vbCancel, QMessageBox::RejectRole}};
        break;
    case vbAbortRetryIgnore:
        lista = {{"Anular", vbAbort, QMessageBox::RejectRole},
                 {"Reintentar", vbRetry, QMessageBox::AcceptRole},
                 {"Omitir", vbIgnore, QMessageBox::AcceptRole}};
        break;
    case vbYesNoCancel:
        lista = {{"Sí", vbYes, QMessageBox::YesRole},
                 {"No", vbNo, QMessageBox::NoRole},
                 {"Cancelar", vbCancel, QMessageBox::RejectRole}};
        break;
    case vbYesNo: lista = {{"Sí", vbYes, QMessageBox::YesRole}, {"No", vbNo, QMessageBox::NoRole}}; break;
    case vbRetryCancel:
        lista = {{"Reintentar", vbRetry, QMessageBox::AcceptRole},
                 {"Cancelar", vbCancel, QMessageBox::RejectRole}};
        break;
    default: lista = {{"Aceptar", vbOK, QMessageBox::AcceptRole}}; break;
    }
    QList<QPushButton*> hechos;
    for (const Boton& b : lista) {
        hechos.append(BotonMsgBox(caja, QString::fromUtf8(b.texto), b.rol));
    }
    const int porDefecto = (botones & vbDefaultButton3) ? 2 : (botones & vbDefaultButton2) ? 1 : 0;
    if (porDefecto < hechos.size())
        caja.setDefaultButton(hechos[porDefecto]);
    // Closing the box with its close button answers as Cancel (or the only button).
    const int cancelar = lista.size() == 1 ? 0 : [&] {
        for (int i = 0; i < lista.size(); ++i)
            if (lista[i].resultado == vbCancel)
                return i;
        return -1;
    }();
    if (cancelar >= 0)
        caja.setEscapeButton(hechos[cancelar]);
    caja.exec();
    const int indice = int(hechos.indexOf(static_cast<QPushButton*>(caja.clickedButton())));
    if (indice < 0)
        return cancelar >= 0 ? lista[cancelar].resultado : vbCancel;
    return lista[indice].resultado;
}

// The text typed, or "" when the box was cancelled.
inline QString InputBox(const QString& prompt, const QString& titulo = {}, const QString& porDefecto = {})
{
    QInputDialog caja(QApplication::activeWindow());
    caja.setWindowTitle(titulo.isEmpty() ? TituloAplicacion() : titulo);
    caja.setWindowIcon(QApplication::windowIcon());
    caja.setLabelText(prompt);
    caja.setTextValue(porDefecto);
    caja.setOkButtonText(QStringLiteral("Aceptar"));
    caja.setCancelButtonText(QStringLiteral("Cancelar"));
    if (caja.exec() != QDialog::Accepted)
        return {};
    return caja.textValue();
}

}  // namespace ui
