/*
 * Builds the note from two sources that write into one text box: option buttons read from the
 * stored preferences, and text typed in the keyboard dialog. exec() first runs Cargar(), which
 * sizes the window, places the controls, rebuilds the buttons for NombreProducto and
 * NombreCategoria and empties the box, so both names must be set before the call. Either source
 * adds to what the box already holds. Only "Cargar" copies the result to detalle, after Nota() has
 * evened out its line breaks.
 */
#include "DialogDetalleComanda.h"

#include "data/catalogue/DAO_PreferenciasX.h"
#include "widgets/controls/TecladoEnPantalla.h"
#include "foundation/DialogTeclado.h"
#include "foundation/RstADO.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace {

// The note as the order line keeps it: lines separated by CR LF, whatever the text box
// made of the separators.
QString Nota(const QPlainTextEdit* caja)
{
    QString t = caja->toPlainText();
    // Pairs are reduced to LF before LF is widened to CR LF; without this step an existing
    // "a\r\nb" would come out as "a\r\r\nb".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar(0x2029), QLatin1Char('\n'));
    return t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

}  // namespace

DialogDetalleComanda* DialogDetalleComanda::instance()
{
    return ui::InstanciaGlobal<DialogDetalleComanda>();
}

DialogDetalleComanda::DialogDetalleComanda(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Detalles Pedido"));
    setModal(true);
    const QFont letra(QStringLiteral("Arial"), 12, QFont::Bold);
    frmOpciones = new QFrame(this);
    frmOpciones->setFrameShape(QFrame::StyledPanel);
    new QGridLayout(frmOpciones);
    TextDetalle = new QPlainTextEdit(this);
    // Its keyboard adds to the note ("Mas Detalles"); a touch on the note opens no other.
    setProperty(TecladoEnPantalla::kTeclasPropias, true);
    TextDetalle->setFont(letra);
    cmdCargar = new QPushButton(QStringLiteral("Cargar"), this);
    cmdDetalles = new QPushButton(QStringLiteral("Mas Detalles"), this);
    for (QPushButton* b : {cmdCargar, cmdDetalles}) {
        b->setFont(letra);
        b->setFixedSize(ui::SizeTw(1800, 700));
    }
    connect(cmdCargar, &QPushButton::clicked, this, &DialogDetalleComanda::cmdCargar_Click);
    connect(cmdDetalles, &QPushButton::clicked, this, &DialogDetalleComanda::cmdDetalles_Click);
}

int DialogDetalleComanda::exec()
{
    Cargar();
    return QDialog::exec();
}

void DialogDetalleComanda::Cargar()
{
    if (const QScreen* s = QApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        resize(int(g.width() * 0.8), int(g.height() * 0.8));
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
    // Positions are worked out from the size just set, cmdCargar first because cmdDetalles is
    // placed from it. In twips the panels start at 120 and are h - 1420 high (120 + 700 + 600), so
    // they end at h - 1300, 120 above the buttons.
    const int w = width(), h = height();
    cmdCargar->move(w - cmdCargar->width() - ui::Px(240), h - cmdCargar->height() - ui::Px(480));
    cmdDetalles->move(cmdCargar->x() - cmdDetalles->width() - ui::Px(240), cmdCargar->y());
    const int anchoTexto = ui::Px(4000);
    const int alto = h - ui::Px(120) - cmdCargar->height() - ui::Px(600);
    frmOpciones->setGeometry(ui::Px(120), ui::Px(120), w - anchoTexto - ui::Px(480), alto);
    TextDetalle->setGeometry(w - anchoTexto - ui::Px(240), ui::Px(120), anchoTexto, alto);

    // Deleting a button also takes it out of the grid layout, so the cells can be filled again
    // from row 0.
    qDeleteAll(CommandDetalle);
    CommandDetalle.clear();
    QStringList textos;
    Recordset rs = DAO_PreferenciasX().PreferenciasProducto(NombreProducto, NombreCategoria);
    while (!rs.Eof()) {
        textos << RstADO::Texto(rs, QStringLiteral("preferencia"));
        rs.MoveNext();
    }
    auto* rejilla = static_cast<QGridLayout*>(frmOpciones->layout());
    rejilla->setSpacing(ui::Px(20));
    // Keeps the grid close to square: 5 texts give 3 columns, and button 4 lands in row 1, column
    // 1.
    const int columnas = std::max(1, int(std::ceil(std::sqrt(double(textos.size())))));
    const QFont letra(QStringLiteral("Arial"), 12, QFont::Bold);
    for (int i = 0; i < textos.size(); ++i) {
        auto* b = new QPushButton(textos[i], frmOpciones);
        b->setFont(letra);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        rejilla->addWidget(b, i / columnas, i % columnas);
        connect(b, &QPushButton::clicked, this, [this, i] { CommandDetalle_Click(i); });
        CommandDetalle.append(b);
    }
    TextDetalle->clear();
}

// Rewrites the whole box with the button's text added as the last line; in an empty box no break
// is put before it. The mixture of CR LF and LF this leaves is evened out the next time Nota()
// reads the box.
void DialogDetalleComanda::CommandDetalle_Click(int Index)
{
    const QString texto = CommandDetalle.value(Index) ? CommandDetalle[Index]->text() : QString();
    const QString actual = Nota(TextDetalle);
    TextDetalle->setPlainText(actual.isEmpty() ? texto : actual + QStringLiteral("\n") + texto);
}

// exec() blocks until the keyboard closes and its result is not looked at: the text left in
// TxtTeclado decides, and an empty one adds nothing.
void DialogDetalleComanda::cmdDetalles_Click()
{
    DialogTeclado* teclado = DialogTeclado::instance();
    teclado->exec();
    // What is typed is a note of its own, on its own line after the chosen ones.
    const QString escrito = teclado->TxtTeclado->text();
    const QString actual = TextDetalle->toPlainText();
    if (!escrito.isEmpty())
        TextDetalle->setPlainText(actual.isEmpty() || actual.endsWith(QLatin1Char('\n')) ? actual + escrito
                                                                                         : actual + QLatin1Char('\n') + escrito);
    // setPlainText() leaves the cursor at the start, so it is moved for typing to go on after the
    // last line.
    TextDetalle->moveCursor(QTextCursor::End);
    TextDetalle->setFocus();
}

// detalle is filled before accept() ends exec(), so the caller can read it as soon as exec()
// returns.
void DialogDetalleComanda::cmdCargar_Click()
{
    detalle = Nota(TextDetalle);
    accept();
}
