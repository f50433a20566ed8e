/*
 * Fills one grid with either of two lists: pending totals by third party, narrowed by the kind
 * chosen in Opt3, or the debtors when chkEdades is ticked. CargarListaCuentas does all the filling
 * and runs at the first showing, on a click of the check box and after the entry screen opened by
 * Nuevo closes. AbrirTercero depends on column 0 of the grid holding the third party's number,
 * whichever list is loaded.
 */
#include "frmCCxPg.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QRadioButton>

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/purchasing/DAO_CxPg.h"
#include "CalculosCxPg.h"
#include "FrmCProvee.h"
#include "FrmRCxP.h"
#include "widgets/reportgrid/FlexGridReport.h"

frmCCxPg* frmCCxPg::instance()
{
    return ui::InstanciaGlobal<frmCCxPg>();
}

frmCCxPg::frmCCxPg(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmCCxPg"));
    setWindowTitle(QStringLiteral("Lista Cuentas por Pagar"));
    resize(ui::SizeTw(9600, 9000));
    frmOpcionesTerceros = new QGroupBox(this);
    frmOpcionesTerceros->setObjectName(QStringLiteral("frmOpcionesTerceros"));
    frmOpcionesTerceros->setGeometry(ui::RectTw(120, 60, 7200, 900));
    // Each kind of party as wide as its caption and finger-high.
    auto* capaOpciones = new QHBoxLayout(frmOpcionesTerceros);
    capaOpciones->setContentsMargins(6, 0, 6, 0);
    const char* textos[] = {"Otros", "Clientes", "Proveedores", "Empleados", "Todos"};
    for (int i = 0; i < 5; ++i) {
        Opt3[i] = new QRadioButton(QString::fromUtf8(textos[i]), frmOpcionesTerceros);
        Opt3[i]->setObjectName(QStringLiteral("Opt3_%1").arg(i));
        Opt3[i]->setMinimumHeight(ui::kLadoTactil);
        capaOpciones->addWidget(Opt3[i]);
    }
    chkEdades = new QCheckBox(QStringLiteral("Ver Deudores"), this);
    chkEdades->setObjectName(QStringLiteral("chkEdades"));
    chkEdades->setGeometry(ui::RectTw(7500, 210, 1900, 600));
    FrameListaClientes = new QGroupBox(this);
    FrameListaClientes->setObjectName(QStringLiteral("FrameListaClientes"));
    FrameListaClientes->setGeometry(ui::RectTw(120, 1020, 9300, 6800));
    mfgListaTerceros = new FlexGridReport(FrameListaClientes);
    mfgListaTerceros->setObjectName(QStringLiteral("mfgListaTerceros"));
    mfgListaTerceros->setGeometry(ui::RectTw(60, 120, 9180, 6600));
    // Each button carries the picture of what it does (a button of no kind would carry the
    // delete one).
    cmdNuevo = new BtnGeneral(9, QStringLiteral("Nuevo"), this);
    cmdNuevo->setObjectName(QStringLiteral("cmdNuevo"));
    cmdNuevo->move(ui::PointTw(6000, 8000));
    cmdSalir = new BtnGeneral(3, QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->move(ui::PointTw(7800, 8000));

    // The clicked signal answers only to the user, so a setChecked from code would not rebuild the
    // list.
    connect(chkEdades, &QCheckBox::clicked, this, [this] { CargarListaCuentas(chkEdades->isChecked()); });
    connect(mfgListaTerceros, &FlexGridReport::Click, this, &frmCCxPg::AbrirTercero);
    connect(cmdNuevo, &BtnGeneral::Click, this, &frmCCxPg::Nuevo);
    connect(cmdSalir, &BtnGeneral::Click, this, &QWidget::close);
}

// Defined here, where DAO_CxPg is a complete type; the header only declares it, and unique_ptr
// needs the full class to delete it.
frmCCxPg::~frmCCxPg() = default;

void frmCCxPg::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Loading happens at the first showing only; later ones keep the list and the options as they
    // were left.
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    Opt3[4]->setChecked(true);
    CargarListaCuentas(chkEdades->isChecked());
    chkEdades->setVisible(gFechaPagoCreditoVentas);
}

void frmCCxPg::CargarListaCuentas(bool verDeudores)
{
    if (!m_cxpg) m_cxpg = std::make_unique<DAO_CxPg>();
    // Leaves just the heading row, so no line of the previous list survives.
    mfgListaTerceros->setRows(1);
    if (!verDeudores) {
        ado::Recordset rs = m_cxpg->ListaDeudas(Opt3[1]->isChecked(), Opt3[2]->isChecked(), Opt3[3]->isChecked(),
                                                Opt3[0]->isChecked());
        mfgListaTerceros->CargarTabla(rs);
        mfgListaTerceros->setCols(4);
        // The first column is made almost invisible instead of being removed, because AbrirTercero
        // reads the number from it.
        const int anchos[] = {10, 4200, 1500, 1500};
        for (int c = 0; c < 4; ++c) mfgListaTerceros->setColWidth(c, anchos[c]);
        // Starts at 1 to skip the headings. A total that is not numeric leaves its row unpainted,
        // since CDbl could not convert it. A sign below zero gives 255, red; zero or more gives
        // 65280, which is 255 * 256, green.
        for (int i = 1; i < mfgListaTerceros->rows(); ++i) {
            const QString texto = mfgListaTerceros->TextMatrix(i, 3);
            if (!vb::IsNumeric(texto)) continue;
            mfgListaTerceros->PintarFila(i, CalculosCxPg::Signo(vb::CDbl(texto)) < 0 ? 255 : 65280);
        }
        return;
    }
    CalculosCxPg::LlenarDeudores(mfgListaTerceros, m_cxpg->getCarteraPorEdades(), Utilidades::FechaTrabajoValor());
}

void frmCCxPg::AbrirTercero()
{
    const int fila = mfgListaTerceros->row();
    // Row 0 is the heading, and the current row may lie outside the grid after a reload; neither
    // names a third party.
    if (fila < 1 || fila >= mfgListaTerceros->rows()) return;
    FrmCProvee::instance()->MostrarTercero(qint32(vb::CLng(mfgListaTerceros->TextMatrix(fila, 0))));
}

void frmCCxPg::Nuevo()
{
    FrmRCxP* f = FrmRCxP::instance();
    // Shown modally over the list until it closes.
    const Qt::WindowModality antes = f->windowModality();
    // Qt applies a change of modality only when a window is shown, so one already on screen has to
    // be hidden first.
    if (f->isVisible()) f->hide();
    f->setWindowModality(Qt::ApplicationModal);
    // The guarded pointer turns null if the window is destroyed while the loop below is handling
    // events, which ends the wait without touching freed memory. WaitForMoreEvents makes the loop
    // sleep between events.
    QPointer<FrmRCxP> vigilado(f);
    f->show();
    while (vigilado && vigilado->isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Put back so that a later opening from elsewhere is not modal because of this one.
    if (vigilado) vigilado->setWindowModality(antes);
    FrameListaClientes->show();
    CargarListaCuentas(chkEdades->isChecked());
}
