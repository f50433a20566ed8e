/*
 * Offers the options of one recipe group as a grid of buttons and hands the pressed one back
 * through the public output fields. exec() calls Cargar(), which reads the options into m_opciones
 * and builds CommandFoto in the same order, so one index serves both lists. The option list ends
 * with an empty element, and the highlight copy of the first button takes that last index.
 * CommandFoto_Click() turns an index into the result, while eventFilter() shows and hides the
 * copy.
 */
#include "DialogOpcionesComanda.h"

#include "data/inventory/DAO_Rzs.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cmath>

DialogOpcionesComanda* DialogOpcionesComanda::instance()
{
    return ui::InstanciaGlobal<DialogOpcionesComanda>();
}

DialogOpcionesComanda::DialogOpcionesComanda(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Opciones de Pedido"));
    setModal(true);
    LabelTitulo = new QLabel(QStringLiteral("Nombre de la Variable"), this);
    QFont t(QStringLiteral("Arial"), 18, QFont::Bold);
    LabelTitulo->setFont(t);
    LabelTitulo->setAlignment(Qt::AlignCenter);
    frmOpciones = new QFrame(this);
    frmOpciones->setFrameShape(QFrame::StyledPanel);
    new QGridLayout(frmOpciones);
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setMinimumSize(ui::SizeTw(1500, 700));
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

int DialogOpcionesComanda::exec()
{
    Cargar();
    if (m_opciones.size() <= 1)
        return QDialog::Rejected;  // no option: nothing chosen, never shown
    return QDialog::exec();
}

void DialogOpcionesComanda::Cargar()
{
    // Size: 0.8 of the screen, centred.
    if (const QScreen* s = QApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        resize(int(g.width() * 0.8), int(g.height() * 0.8));
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
    // The list also holds the highlight copy of the last showing, so the copy is freed here
    // although it is in no layout.
    qDeleteAll(CommandFoto);
    CommandFoto.clear();

    m_opciones = DAO_Rzs().getDetalleReceta(producto, Variable);
    const int n = int(m_opciones.size()) - 1;  // the list ends with one empty element
    if (n <= 0)
        return;

    auto* rejilla = static_cast<QGridLayout*>(frmOpciones->layout());
    rejilla->setSpacing(ui::Px(100));
    // Close to square: 7 options give 3 columns, and option 6 goes to row 2, column 0.
    const int columnas = int(std::ceil(std::sqrt(double(n))));
    QFont letra(QStringLiteral("Arial"), 14);
    for (int i = 0; i < n; ++i) {
        auto* b = new QPushButton(m_opciones[i].insumo, frmOpciones);
        b->setFont(letra);
        b->setMinimumHeight(ui::Px(700));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setEnabled(m_opciones[i].Actualiza != QLatin1String("B"));
        // Only the option buttons get the filter, not the copy made below, so moving the mouse
        // over the copy does not hide it.
        b->installEventFilter(this);
        // Without tracking, Qt sends mouse moves only while a button is held down, and the filter
        // would miss plain movement.
        b->setMouseTracking(true);
        rejilla->addWidget(b, i / columnas, i % columnas);
        connect(b, &QPushButton::clicked, this, [this, i] { CommandFoto_Click(i); });
        CommandFoto.append(b);
    }
    // The highlight copy of button 0: not in the grid, placed over it when shown.
    auto* copia = new QPushButton(CommandFoto[0]->text(), frmOpciones);
    QFont negrita(QStringLiteral("Arial"), 13, QFont::Bold);
    copia->setFont(negrita);
    copia->setEnabled(CommandFoto[0]->isEnabled());
    copia->setStyleSheet(QStringLiteral("background-color: #8080FF;"));
    // A child that is not hidden explicitly would appear together with the dialog.
    copia->hide();
    connect(copia, &QPushButton::clicked, this, [this, n] { CommandFoto_Click(n); });
    // Appended last: eventFilter() finds the copy with last(), and its index n matches the empty
    // element of m_opciones.
    CommandFoto.append(copia);

    setWindowTitle(QStringLiteral("OPCIONES DE ") + producto);
    LabelTitulo->setText(m_opciones[0].NombreGrupo);

    // Layout of the dialog: title, the frame, "Salir" at the bottom right.
    const int w = width(), h = height();
    // In twips the title ends at 720 and the frame starts at 840; the frame ends at h - 1300, 120
    // above "Salir", whose top is at h - 1180.
    LabelTitulo->setGeometry(ui::Px(120), ui::Px(120), w - ui::Px(240), ui::Px(600));
    frmOpciones->setGeometry(ui::Px(120), ui::Px(840), w - ui::Px(240),
                             h - ui::Px(840) - cmdSalir->minimumHeight() - ui::Px(600));
    cmdSalir->setGeometry(w - cmdSalir->minimumWidth() - ui::Px(240), h - cmdSalir->minimumHeight() - ui::Px(480),
                          cmdSalir->minimumWidth(), cmdSalir->minimumHeight());
}

void DialogOpcionesComanda::CommandFoto_Click(int Index)
{
    const int n = int(m_opciones.size()) - 1;
    if (Index < 0 || Index > n)
        return;
    // Index n is the highlight copy: its option is the empty last element.
    const TipoLineaReceta& o = m_opciones[Index];
    CodigoAcompanamiento = o.IdInsumo;
    CantidadAcompanamiento = o.cantidad;
    NombreAcompanamiento = Index == n ? CommandFoto[0]->text() : CommandFoto[Index]->text();
    accept();
}

// Placement is worked out at each key press because the grid layout decides where button 0 stands,
// and raise() puts the copy above its neighbours. The event is then passed to the base class, so
// the key or the movement is not consumed here. The list is empty until options have been loaded,
// and last() needs at least one element.
bool DialogOpcionesComanda::eventFilter(QObject* objeto, QEvent* evento)
{
    if (!CommandFoto.isEmpty()) {
        QPushButton* copia = CommandFoto.last();
        if (evento->type() == QEvent::KeyPress) {
            const QPushButton* b0 = CommandFoto[0];
            copia->setGeometry(b0->x() + ui::Px(500), b0->y() + ui::Px(500), b0->width(), b0->height());
            copia->show();
            copia->raise();
        } else if (evento->type() == QEvent::MouseMove || evento->type() == QEvent::Enter) {
            copia->hide();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
