#include "FrmCorrecciones.h"

#include "data/audit/DAO_Correcciones.h"
#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Tactil.h"
#include "platform/vb/VB.h"
#include "documents/printing/imprimir.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

constexpr int kColumnas = 13;
constexpr int kUltimaDeMontos = 6;  // kinds 0..6 show amounts, the rest the audit columns

const QStringList kTitulos{QStringLiteral("id"),        QStringLiteral("Nombre"),   QStringLiteral("Mesa"),
                           QStringLiteral("Cantidad"),  QStringLiteral("Valor"),    QStringLiteral("IdFactura"),
                           QStringLiteral("Cajero"),    QStringLiteral("Responsable"), QStringLiteral("Concpeto"),
                           QStringLiteral("hora"),      QStringLiteral("Hora RV."), QStringLiteral("Concepto"),
                           QStringLiteral("Fecha")};
const char* const kOrigen[kColumnas] = {"idComanda", "nombreproducto", "idmesa",   "cantidad", "valor",
                                        "idFactura", "mesero",         "responsable", "concepto", "hora",
                                        "horacorrec", "Estado",        "Fecha"};
constexpr int kColumnaEstado = 11;
constexpr int kAnchosMontos[kColumnas] = {700, 3500, 500, 500, 1000, 1000, 1000, 1700, 0, 700, 700, 2500, 700};
constexpr int kAnchosAuditoria[kColumnas] = {700, 3500, 0, 500, 0, 0, 0, 3000, 3500, 700, 0, 0, 700};

quint32 ColorEstado(const QString& estado)
{
    if (estado == QLatin1String("Enviado Cortesia"))
        return FrmCorrecciones::kCortesia;
    if (estado == QLatin1String("Factura Reversada"))
        return FrmCorrecciones::kFacturaReversada;
    if (estado == QLatin1String("Justificacion - Factura Reversada"))
        return FrmCorrecciones::kJustificacion;
    return FrmCorrecciones::kOtros;
}

// The row set's column of that name (without case), looked up once per search.
int Columna(const ado::Recordset& rs, const char* nombre)
{
    const QString buscado = QString::fromLatin1(nombre);
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (rs.Fields(i).Name().compare(buscado, Qt::CaseInsensitive) == 0)
            return i;
    rs.Fields(buscado);  // raises the row set's own error for an unknown column
    return -1;
}

QString Celda(const ado::Recordset& rs, int columna)
{
    const QVariant v = rs.Fields(columna).Value();
    return v.isNull() ? QString() : vb::CStr(v);
}

}  // namespace

FrmCorrecciones* FrmCorrecciones::instance()
{
    return ui::InstanciaGlobal<FrmCorrecciones>();
}

const QStringList& FrmCorrecciones::Consultas()
{
    static const QStringList c{QStringLiteral("Balance Inconsistente"),
                               QStringLiteral("Borrado Compras y Gastos"),
                               QStringLiteral("Borrado Traslado Efectivo"),
                               QStringLiteral("Factura Anulada"),
                               QStringLiteral("Comanda Borrada"),
                               QStringLiteral("Compras y Gastos"),
                               QStringLiteral("Traslado Efectivo"),
                               QStringLiteral("Asignacion idFactura"),
                               QStringLiteral("Auditoria"),
                               QStringLiteral("Impresion Cuenta"),
                               QStringLiteral("Modifica Producto"),
                               QStringLiteral("Modificacion Inusmo"),
                               QStringLiteral("Modificacion Receta "),
                               QStringLiteral("Nuevo Inusmo"),
                               QStringLiteral("Nuevo Producto"),
                               QStringLiteral("Traslado Completo de la mesa "),
                               QStringLiteral("Traslado producto de la mesa !")};
    return c;
}

FrmCorrecciones::FrmCorrecciones(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Lista de correciones"));
    resize(ui::TamanoEnPantalla(QSize(1100, 700)));
    auto* raiz = new QVBoxLayout(this);
    auto* instruccion = new QLabel(
        QStringLiteral("Muestra la lista de todas las correciones registradas en el sistema, seleccione un intervalo "
                       "de fechas y un tipo de consulta para iniciar, luego presione el botón buscar para ver el "
                       "resultado"),
        this);
    instruccion->setWordWrap(true);
    raiz->addWidget(instruccion);

    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Consulta"), this), 0, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Fecha inicial"), this), 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Fecha final"), this), 0, 2);
    cboConsultas = new QComboBox(this);
    cboConsultas->addItems(Consultas());
    cboConsultas->setPlaceholderText(QStringLiteral("Seleccione Uno"));
    cboConsultas->setCurrentIndex(-1);
    cboConsultas->setMinimumWidth(260);
    ui::ListaTactil(cboConsultas);
    dtpFechaInicial = new QDateEdit(this);
    dtpFechaFinal = new QDateEdit(this);
    for (QDateEdit* d : {dtpFechaInicial, dtpFechaFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    filtros->addWidget(cboConsultas, 1, 0);
    filtros->addWidget(dtpFechaInicial, 1, 1);
    filtros->addWidget(dtpFechaFinal, 1, 2);
    cmdSearch = new BtnGeneral(4, QStringLiteral("Buscar"), this);
    cmdImpricorreccion = new BtnGeneral(5, QString(), this);
    ButtonSalir = new BtnGeneral(3, QString(), this);
    filtros->addWidget(cmdSearch, 0, 3, 2, 1);
    filtros->addWidget(cmdImpricorreccion, 0, 4, 2, 1);
    filtros->addWidget(ButtonSalir, 0, 5, 2, 1);

    // The colour legend.
    frmLeyenda = new QFrame(this);
    frmLeyenda->setFrameShape(QFrame::StyledPanel);
    auto* leyenda = new QHBoxLayout(frmLeyenda);
    const QList<QPair<quint32, QString>> colores{{kCortesia, QStringLiteral("Cortesias")},
                                                 {kFacturaReversada, QStringLiteral("Factura Anulada")},
                                                 {kJustificacion, QStringLiteral("Justificacion Factura Anulada")},
                                                 {ui::RGB(255, 255, 255), QStringLiteral("Otros Movimientos")}};
    for (const auto& [color, texto] : colores) {
        auto* muestra = new QFrame(frmLeyenda);
        muestra->setFixedSize(18, 18);
        muestra->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;").arg(ui::ColorVB(color).name()));
        leyenda->addWidget(muestra);
        leyenda->addWidget(new QLabel(texto, frmLeyenda));
    }
    filtros->addWidget(frmLeyenda, 2, 0, 1, 6);
    raiz->addLayout(filtros);

    MSFlexGrid1 = new FlexGridReport(this);
    raiz->addWidget(MSFlexGrid1, 1);

    connect(cmdSearch, &BtnGeneral::Click, this, [this] {
        if (cboConsultas->currentIndex() >= 0)
            ConsultarCorrecciones(cboConsultas->currentText());
    });
    connect(cmdImpricorreccion, &BtnGeneral::Click, this, [this] { cmdImpricorreccion_Click(); });
    connect(ButtonSalir, &BtnGeneral::Click, this, &QWidget::close);
    connect(MSFlexGrid1, &FlexGridReport::Exportar, this, [this](QString& nombre) {
        nombre = QStringLiteral("Lista correcciones del ") + TextoFecha(dtpFechaInicial) + QStringLiteral(" al ") +
                 TextoFecha(dtpFechaFinal);
        MSFlexGrid1->NombreArchivo = nombre;
    });
}

void FrmCorrecciones::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!evento->spontaneous())
        Form_Load();
}

void FrmCorrecciones::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    const QDate hoy = gFechaTrabajo.isValid() ? gFechaTrabajo : QDate::currentDate();
    dtpFechaInicial->setDate(hoy);
    dtpFechaFinal->setDate(hoy);
    // Each opening starts on the kind of query, whatever had the focus when it closed ("Salir").
    cboConsultas->setFocus();
}

QString FrmCorrecciones::TextoFecha(const QDateEdit* picker) const
{
    return picker->date().toString(QStringLiteral("dd/MM/yyyy"));
}

void FrmCorrecciones::ConsultarCorrecciones(const QString& consulta)
{
    FlexGridReport* g = MSFlexGrid1;
    g->Limpiar();
    QString desde = TextoFecha(dtpFechaInicial);
    QString hasta = TextoFecha(dtpFechaFinal);
    ado::Recordset rs = DAO_Correcciones().ListaCorrecionesDia(desde, hasta, consulta);
    g->setRows(1);
    g->setCols(kColumnas);
    const bool montos = cboConsultas->currentIndex() <= kUltimaDeMontos;
    for (int c = 0; c < kColumnas; ++c) {
        g->setTextMatrix(0, c, kTitulos.at(c));
        g->setColWidth(c, montos ? kAnchosMontos[c] : kAnchosAuditoria[c]);
    }
    if (rs.Eof())
        return;
    int columnas[kColumnas];
    for (int c = 0; c < kColumnas; ++c)
        columnas[c] = Columna(rs, kOrigen[c]);
    // The rows go into the grid together (the grid lays itself out once, not once per row),
    // then each row takes the colour of its state.
    QStringList filas;
    std::vector<quint32> colores;
    filas.reserve(std::max(rs.RecordCount(), 0));
    colores.reserve(size_t(std::max(rs.RecordCount(), 0)));
    for (; !rs.Eof(); rs.MoveNext()) {
        QString fila;
        QString estado;
        for (int c = 0; c < kColumnas; ++c) {
            const QString texto = Celda(rs, columnas[c]);
            if (c > 0)
                fila += QLatin1Char('\t');
            fila += texto;
            if (c == kColumnaEstado)
                estado = texto;
        }
        filas << fila;
        colores.push_back(ColorEstado(estado));
    }
    const int primera = g->rows();
    g->AddItems(filas);
    {
        // The grid repaints once when the rows are coloured, not once per cell.
        g->setRedraw(false);
        struct Repintar {
            FlexGridReport* g;
            ~Repintar() { g->setRedraw(true); }
        } repintar{g};
        for (size_t i = 0; i < colores.size(); ++i)
            g->PintarFila(primera + int(i), colores[i]);
    }
    g->FormatoTabla();
}

void FrmCorrecciones::cmdImpricorreccion_Click()
{
    FlexGridReport* g = MSFlexGrid1;
    QList<imprimir::FilaCorreccion> filas;
    if (g->Cols() >= kColumnas)
        for (int r = 1; r < g->rows(); ++r)
            filas << imprimir::FilaCorreccion{g->TextMatrix(r, 1), g->TextMatrix(r, 2),  g->TextMatrix(r, 3),
                                              g->TextMatrix(r, 7), g->TextMatrix(r, 6),  g->TextMatrix(r, 8),
                                              g->TextMatrix(r, 9), g->TextMatrix(r, 10)};
    imprimir().ListaCorrecciones(filas, Utilidades::FechaTrabajoValor());
}

void FrmCorrecciones::Degradado(QWidget* form)
{
    // 181 bands over the form's height, grey 180 at the top down to black.
    const QSize tam = form->size();
    QPixmap fondo(tam.isEmpty() ? QSize(1, 1) : tam);
    QPainter p(&fondo);
    const double banda = double(fondo.height()) / 181.0;
    for (int i = 0; i <= 180; ++i) {
        const int gris = 180 - i;
        p.fillRect(QRectF(0, (i - 1) * banda, fondo.width(), banda * 2), QColor(gris, gris, gris));
    }
    p.end();
    QPalette paleta = form->palette();
    paleta.setBrush(QPalette::Window, fondo);
    form->setPalette(paleta);
    form->setAutoFillBackground(true);
}
