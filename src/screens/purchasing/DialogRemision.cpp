/*
 * Shows one stored remission or receipt and prints it on request. Each time the application shows
 * the dialog, showEvent runs Cargar, which empties the screen and then fills it from the public
 * variables: third party first, then branch, then lines. Those variables must therefore be set
 * before the dialog is shown. Cargar leaves behind the number box, the third party and the day
 * flag, and Imprimir works from these together with esRemision, so the printout comes from the
 * same source as the grid.
 */
#include "DialogRemision.h"

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ModuleMsg.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesSistema.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "data/inventory/DAO_MovInv.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "documents/printing/RemisionExcel.h"
#include "documents/printing/imprimir.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <cmath>

namespace {

// Titles and widths are matched by position, and Cargar walks both with a fixed count of 7, so a
// new column has to be added to both arrays and to that count. The width 0 keeps "CostoBase"
// hidden.
const char* const kTitulos[] = {"Codigo", "Nombre", "Cantidad", "Medida", "Costo", "Eliminar", "CostoBase"};
const int kAnchos[] = {1200, 3500, 1500, 1500, 1000, 1000, 0};

// A number as its plain text: no grouping, only the decimals it has, the regional sign.
QString TextoNumero(double valor)
{
    return vb::CStr(valor);
}

}  // namespace

DialogRemision* DialogRemision::instance()
{
    return ui::InstanciaGlobal<DialogRemision>();
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their complete types.
DialogRemision::~DialogRemision() = default;

DialogRemision::DialogRemision(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogRemision"));
    setWindowTitle(QStringLiteral("Remision o Recibo de Insumos y/o Productos"));
    setModal(true);
    // The two options are rows a finger picks (40 px each, one under the other): their frame
    // is that much higher than designed, and what lies under it moves down as much.
    constexpr int kBajada = 540;  // twips
    resize(ui::SizeTw(10395, 7600 + kBajada));

    FrameOpciones = new QGroupBox(this);
    FrameOpciones->setObjectName(QStringLiteral("FrameOpciones"));
    FrameOpciones->setGeometry(ui::RectTw(120, 120, 4000, 1000 + kBajada));
    const char* opciones[] = {"Remision", "Recibo"};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(opciones[i]), FrameOpciones);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // Each row starts one touch height plus 4 pixels below the previous one: with 40-pixel
        // rows, the second begins 44 pixels under the first.
        Option1[i]->setGeometry(ui::Px(120), ui::Px(120) + i * (ui::kLadoTactil + 4), ui::Px(3700), ui::kLadoTactil);
    }
    FrameTerceros = new QGroupBox(QStringLiteral("Informacion Destino"), this);
    FrameTerceros->setObjectName(QStringLiteral("FrameTerceros"));
    FrameTerceros->setGeometry(ui::RectTw(120, 1200 + kBajada, 10100, 1500));
    LabelCliente = new QLabel(FrameTerceros);
    LabelCliente->setObjectName(QStringLiteral("LabelCliente"));
    LabelCliente->setGeometry(ui::RectTw(120, 300, 4800, 1100));
    LblAgencia = new QLabel(FrameTerceros);
    LblAgencia->setObjectName(QStringLiteral("LblAgencia"));
    LblAgencia->setGeometry(ui::RectTw(5100, 240, 4900, 1200));
    lblFecha = new QLabel(this);
    lblFecha->setObjectName(QStringLiteral("lblFecha"));
    lblFecha->setGeometry(ui::RectTw(4300, 240, 2400, 360));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(ui::RectTw(6800, 120, 3400, 900));
    TextNRemision = new TextValidador(this);
    TextNRemision->setObjectName(QStringLiteral("TextNRemision"));
    TextNRemision->setGeometry(ui::RectTw(4300, 700, 2000, 360));
    TextNRemision->setTecladoNumerico(true);
    TablaRemisiones = new FlexGrid(this);
    TablaRemisiones->setObjectName(QStringLiteral("TablaRemisiones"));
    TablaRemisiones->setGeometry(ui::RectTw(120, 2800 + kBajada, 10100, 3600));
    BtnImprimir = new BtnGeneral(5, QStringLiteral("Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnImprimir->setGeometry(ui::RectTw(6900, 6560 + kBajada, 1575, 855));
    ButtonSalir = new BtnGeneral(3, QStringLiteral("Salir"), this);
    ButtonSalir->setObjectName(QStringLiteral("ButtonSalir"));
    ButtonSalir->setGeometry(ui::RectTw(8640, 6560 + kBajada, 1575, 855));

    connect(BtnImprimir, &BtnGeneral::Click, this, &DialogRemision::Imprimir);
    connect(ButtonSalir, &BtnGeneral::Click, this, &QDialog::accept);
}

void DialogRemision::Limpiar()
{
    TablaRemisiones->Clear();
    TablaRemisiones->setRows(1);
    resize(ui::Px(10395), height());
    TablaRemisiones->hide();
    LabelCliente->clear();
    LblAgencia->clear();
    lblFecha->clear();
    for (QRadioButton* o : Option1) {
        // Qt does not let the checked button of an exclusive group be unchecked by code, so
        // exclusivity is lifted while the mark is removed and then restored.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    // Cargar appends the document number to one of these captions, so both return to their plain
    // text before another document is loaded.
    Option1[0]->setText(QStringLiteral("Remision"));
    Option1[1]->setText(QStringLiteral("Recibo"));
    TextNRemision->setText(QString());
    TextNRemision->hide();
    m_tercero = TipoTercero();
    m_sucursal = TipoSucursal();
    m_lineas.clear();
    m_hoy = true;
}

void DialogRemision::Cargar()
{
    // Clearing comes before the check for an empty number, so nothing of the previous document
    // stays on screen and Imprimir finds an empty box and does nothing.
    Limpiar();
    if (numeroRemision.isEmpty()) return;
    QRadioButton* opcion = Option1[esRemision ? 0 : 1];
    opcion->setChecked(true);
    // The box stays hidden, but it is where Imprimir takes the number from.
    TextNRemision->setText(numeroRemision);
    // The label takes the date as the caller gave it, before fechaRemision is rewritten below in
    // the form used for the comparison.
    lblFecha->setText(fechaRemision);

    if (!m_terceros) m_terceros = std::make_unique<DAO_Terceros>();
    m_tercero = m_terceros->getTerceroPorDocumento(DocumentoTercero);
    // Must follow the lookup, which replaces the whole record. The branch goes with m_tercero into
    // the line query and the printing calls. A SyA of "AB0123456789" gives "0123456789"; one
    // shorter than 10 characters is taken whole.
    m_tercero.IdSyA = SyA.right(10);
    m_sucursal = m_terceros->CargarSucursal(m_tercero.IdSyA, DocumentoTercero);
    fechaRemision = Utilidades::FechaSQL(fechaRemision);
    opcion->setText((esRemision ? QStringLiteral("Remision N° ") : QStringLiteral("Recibo N° ")) + numeroRemision);

    // Documents of the business date are still in the open day's movements.
    m_hoy = !fechaRemision.isEmpty() && fechaRemision == Utilidades::FechaSQL(gFechaTrabajoTexto);
    if (!m_movInv) m_movInv = std::make_unique<DAO_MovInv>();
    // The second argument is the receipt flag, hence the negation. With m_hoy false, the lines are
    // not sought in the open day's movements.
    m_lineas = m_movInv->getDocumentoRs(numeroRemision, !esRemision, m_tercero, m_hoy);

    TablaRemisiones->setCols(7);
    TablaRemisiones->setRows(1);
    TablaRemisiones->setFixedRows(1);
    for (int c = 0; c < 7; ++c) {
        TablaRemisiones->setTextMatrix(0, c, QString::fromUtf8(kTitulos[c]));
        TablaRemisiones->setColWidth(c, kAnchos[c]);
    }
    // Each row is one tab-separated string with the first five columns; "Eliminar" and "CostoBase"
    // get no text. Quantities lose their sign, so a stored -3 is shown as 3.
    QStringList filas;
    for (const TipoLineaDocumento& l : m_lineas)
        filas << QString::number(l.Codigo) + QLatin1Char('\t') + l.Nombre + QLatin1Char('\t') +
                     TextoNumero(std::abs(l.Cantidad)) + QLatin1Char('\t') + l.Unidad + QLatin1Char('\t') +
                     TextoNumero(l.Costo);
    TablaRemisiones->AgregarFilas(filas);
    TablaRemisiones->show();

    LabelCliente->setText(m_tercero.Nombre + QLatin1Char('\n') + m_tercero.IdDocumento);
    LblAgencia->setText(QStringLiteral("Agencia\n") + m_sucursal.Nombre + QLatin1Char('\n') +
                        m_sucursal.NombreMunicipio + QStringLiteral("  ") + m_sucursal.NombreDpto + QLatin1Char('\n') +
                        m_sucursal.IdSyA);
    modTabla::FormatoTabla(TablaRemisiones, 8);
    // FormatoTabla sizes the columns anew: the hidden one stays hidden.
    TablaRemisiones->setColWidth(6, 0);
}

void DialogRemision::Imprimir()
{
    const QString numero = TextNRemision->Text();
    if (numero.isEmpty()) return;
    const bool recibo = !esRemision;
    if (gImprimirRemisionEn == QLatin1String("Facturacion")) {
        bool ok = false;
        // The ticket takes an integer: "00125" becomes 125, while "A-7" or a value above
        // 2147483647 stops here with a message. The workbook below takes the number as text and
        // has no such limit.
        const qint32 n = numero.toInt(&ok);
        if (!ok) {
            ModuleMsg::MsgAlerta(QStringLiteral("El numero del documento no es un numero entero: ") + numero);
            return;
        }
        if (!m_imprimir) m_imprimir = std::make_unique<imprimir>();
        m_imprimir->ImprimirRemision(n, m_tercero, recibo, m_hoy);
        return;
    }
    const QString ruta = modExcel::RemisionExcel(numero, m_tercero, recibo, true, m_hoy);
    // An empty path means there is no workbook, and the short-circuit then skips the print call.
    // Both failures end in the same message.
    if (ruta.isEmpty() || !Utilidades::ImprimirArchivo(ruta, this))
        ModuleMsg::MsgAlerta(QStringLiteral("No se pudo imprimir el documento ") + numero);
}

void DialogRemision::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; they must not reload the document.
    if (e->spontaneous()) return;
    setWindowIcon(QApplication::windowIcon());
    Label2->setText(gNombreEstablecimiento + QLatin1Char('\n') + gNumeroIdentificacion);
    Cargar();
}

void DialogRemision::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // ActivationChange arrives both on gaining and on losing activation. Only the gain refreshes
    // the business name and identification, picking up changes to those globals while the dialog
    // was open.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Label2->setText(gNombreEstablecimiento + QLatin1Char('\n') + gNumeroIdentificacion);
}
