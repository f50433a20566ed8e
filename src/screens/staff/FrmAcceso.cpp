/*
 * Builds the user list screen and hands the chosen user to the edit dialog. showEvent runs
 * Form_Load once per opening, which sets only the icon and the visibility of btnAdicionar; the
 * rows come from event, which calls CargarUsuarios when m_activacion judges an activation to be
 * real. A double click reads the person id back from hidden column 0, puts it in dlgAcceso and
 * runs the dialog; the new-user button does the same with 0. Neither handler reloads the list
 * itself, since the next activation does.
 */
#include "FrmAcceso.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>

#include "widgets/controls/BtnGeneral.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Dao_Pw.h"
#include "data/session/Sesion.h"
#include "dlgAcceso.h"

FrmAcceso* FrmAcceso::instance()
{
    return ui::InstanciaGlobal<FrmAcceso>();
}

FrmAcceso::FrmAcceso(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmAcceso"));
    setWindowTitle(QStringLiteral("Administrador de Terceros"));
    resize(ui::SizeTw(14400, 9000));

    frmCaption = new QFrame(this);
    frmCaption->setGeometry(ui::RectTw(120, 60, 14100, 900));
    lblCaption[0] = new QLabel(QStringLiteral("Lista de usuarios "), frmCaption);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSizeF(12);
    titulo.setBold(true);
    lblCaption[0]->setFont(titulo);
    lblCaption[0]->setGeometry(ui::RectTw(120, 60, 9000, 360));
    lblCaption[1] = new QLabel(
        QStringLiteral("Haga doble clic sobre el usuario para modificarlo o clic en nuevo para registrar un usuario"),
        frmCaption);
    QFont texto(QStringLiteral("Arial"));
    texto.setPointSizeF(9.75);
    lblCaption[1]->setFont(texto);
    lblCaption[1]->setGeometry(ui::RectTw(120, 450, 13000, 330));

    TablaUsuarios = new FlexGridReport(this);
    TablaUsuarios->setObjectName(QStringLiteral("TablaUsuarios"));
    TablaUsuarios->setFiltro(true);
    TablaUsuarios->setGeometry(ui::RectTw(120, 1080, 14100, 6600));

    btnAdicionar = new BtnGeneral(9, QStringLiteral("Agregar nuevo"), this);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    btnAdicionar->move(ui::PointTw(10800, 7860));
    // Stays hidden until Form_Load has asked for the signed-in user's permission.
    btnAdicionar->hide();
    ButtonCerrar = new BtnGeneral(3, QString(), this);
    ButtonCerrar->setObjectName(QStringLiteral("ButtonCerrar"));
    ButtonCerrar->move(ui::PointTw(12600, 7860));

    connect(TablaUsuarios, &FlexGridReport::DblClick, this, &FrmAcceso::TablaUsuarios_DblClick);
    // Exportar passes its name by reference, so the slot answers by writing into the argument
    // instead of returning a value.
    connect(TablaUsuarios, &FlexGridReport::Exportar, this,
            [](QString& nombre) { nombre = QStringLiteral("Lista de personal registrado"); });
    connect(btnAdicionar, &BtnGeneral::Click, this, &FrmAcceso::btnAdicionar_Click);
    connect(ButtonCerrar, &BtnGeneral::Click, this, &QWidget::close);
}

// Defaulted here and not in the header because std::unique_ptr needs the complete Dao_Pw to delete
// it, and the header only declares that class.
FrmAcceso::~FrmAcceso() = default;

// Creates the data object on first use and keeps it as long as the window exists, so later reloads
// share it.
Dao_Pw& FrmAcceso::datos()
{
    if (!m_datos) m_datos = std::make_unique<Dao_Pw>();
    return *m_datos;
}

void FrmAcceso::showEvent(QShowEvent* evento)
{
    if (!m_cargado) Form_Load();
    QWidget::showEvent(evento);
}

void FrmAcceso::closeEvent(QCloseEvent* evento)
{
    // Makes the next opening run Form_Load again, so the button follows the permissions held by
    // then.
    m_cargado = false;
    evento->accept();
}

bool FrmAcceso::event(QEvent* evento)
{
    // The on-screen keys of the search box and a message over the list leave the rows the
    // user filtered; the user dialog and other windows are left for real.
    if (m_activacion.Real(evento)) CargarUsuarios();
    return QWidget::event(evento);
}

void FrmAcceso::Form_Load()
{
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    btnAdicionar->setVisible(gUsuario.FuncionActiva(QStringLiteral("Registrar Accesos")));
}

// Rebuilds the whole grid. The titles, the fields joined for AddItem and the column widths share
// one column order, so a new column has to be placed alike in all three and counted in setCols.
void FrmAcceso::CargarUsuarios()
{
    const QList<TipoUsuario> usuarios = datos().getListaUsuarios(QString(), QString());
    TablaUsuarios->Limpiar();
    TablaUsuarios->setCols(8);
    const QStringList titulos{QStringLiteral("idTercero"), QStringLiteral("Codigo"),    QStringLiteral("Nombre"),
                              QStringLiteral("Acceso"),    QStringLiteral("Labor"),     QStringLiteral("Documento"),
                              QStringLiteral("Direccion"), QStringLiteral("Telefono")};
    for (int c = 0; c < titulos.size(); ++c) TablaUsuarios->setTextMatrix(0, c, titulos[c]);
    for (const TipoUsuario& u : usuarios) {
        if (u.idTercero == 0 && u.IdEmpleado == 0 && u.Nombre.isEmpty()) continue;  // "no users"
        TablaUsuarios->AddItem(QStringList{QString::number(u.idTercero), QString::number(u.IdEmpleado), u.Nombre,
                                           u.acceso, u.labor, u.Documento, u.Direccion, u.Telefono}
                                   .join(QLatin1Char('\t')));
    }
    // Width 0 keeps the person id out of sight while TablaUsuarios_DblClick can still read it.
    TablaUsuarios->setColWidth(0, 0);
    TablaUsuarios->setColWidth(2, 3900);
    TablaUsuarios->setColWidth(3, 1200);
    TablaUsuarios->setColWidth(4, 1200);
    TablaUsuarios->setColWidth(5, 1200);
    TablaUsuarios->setColWidth(6, 2000);
    TablaUsuarios->setColWidth(7, 1200);
    TablaUsuarios->FormatoTabla();
}

void FrmAcceso::TablaUsuarios_DblClick()
{
    const int fila = TablaUsuarios->row();
    // Row 0 holds the titles, so a current row below 1 means there is no user to open.
    if (fila < 1 || fila >= TablaUsuarios->rows()) return;
    const QString id = TablaUsuarios->TextMatrix(fila, 0);
    if (!vb::IsNumeric(id)) return;
    dlgAcceso* dialogo = dlgAcceso::instance();
    dialogo->idTercero = vb::CLng(id);
    dialogo->exec();
}

void FrmAcceso::btnAdicionar_Click()
{
    dlgAcceso* dialogo = dlgAcceso::instance();
    // Written on each use because the dialog is a shared instance: the id of an earlier double
    // click could otherwise remain.
    dialogo->idTercero = 0;
    dialogo->exec();
}
