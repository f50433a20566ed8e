#include "platform/ui/Tactil.h"
#include "frmConfigAccesos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Variables.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "data/session/DAO_Accesos.h"

namespace {
const QString kPrompt = QStringLiteral("-- Seleccione Uno --");
}

frmConfigAccesos* frmConfigAccesos::instance()
{
    return ui::InstanciaGlobal<frmConfigAccesos>();
}

frmConfigAccesos::frmConfigAccesos(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmConfigAccesos"));
    setWindowTitle(QStringLiteral("Configuracion de Accesos"));
    resize(ui::SizeTw(10500, 9000));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(10);

    lblGeneral[0] = new QLabel(QStringLiteral("Acceso"), this);
    lblGeneral[0]->setFont(arial);
    lblGeneral[0]->setGeometry(ui::RectTw(240, 300, 900, 300));
    cmbAccesos = new QComboBox(this);
    cmbAccesos->setObjectName(QStringLiteral("cmbAccesos"));
    cmbAccesos->setEditable(true);
    cmbAccesos->setGeometry(ui::RectTw(1200, 240, 4200, 600));
    ui::ListaTactil(cmbAccesos);
    cmbAccesos->setEditText(kPrompt);

    msgFunciones = new FlexGrid(this);
    msgFunciones->setObjectName(QStringLiteral("msgFunciones"));
    msgFunciones->setGeometry(ui::RectTw(240, 900, 7900, 7800));
    msgFunciones->setRowHeightMin(ui::Tw(ui::kLadoTactil));  // rows a finger picks

    const int x = 8400;
    cmdCargar = new BtnGeneral(6, QStringLiteral("Cargar Acceso"), this);
    cmdModificar = new BtnGeneral(8, QStringLiteral("Modificar"), this);
    cmdGuardar = new BtnGeneral(1, QStringLiteral("Crear Nuevo"), this);
    cmdEliminar = new BtnGeneral(0, QStringLiteral("Eliminar"), this);
    cmdCerrar = new BtnGeneral(3, QStringLiteral("Cerrar"), this);
    int y = 900;
    for (BtnGeneral* b : {cmdCargar, cmdModificar, cmdGuardar, cmdEliminar, cmdCerrar}) {
        b->move(ui::PointTw(x, y));
        y += 1000;
    }
    cmdCargar->setObjectName(QStringLiteral("cmdCargar"));
    cmdModificar->setObjectName(QStringLiteral("cmdModificar"));
    cmdGuardar->setObjectName(QStringLiteral("cmdGuardar"));
    cmdEliminar->setObjectName(QStringLiteral("cmdEliminar"));
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));

    // The legend of the row colours.
    const quint32 colores[2] = {kVerde, kRojo};
    const QString textos[2] = {QStringLiteral("Habilitado"), QStringLiteral("No Habilitado")};
    for (int i = 0; i < 2; ++i) {
        shpHabilitado[i] = new QFrame(this);
        shpHabilitado[i]->setAutoFillBackground(true);
        QPalette p = shpHabilitado[i]->palette();
        p.setColor(QPalette::Window, ui::ColorVB(colores[i]));
        shpHabilitado[i]->setPalette(p);
        shpHabilitado[i]->setGeometry(ui::RectTw(8400, 6200 + i * 500, 300, 300));
        lblGeneral[i + 1] = new QLabel(textos[i], this);
        lblGeneral[i + 1]->setFont(arial);
        lblGeneral[i + 1]->setGeometry(ui::RectTw(8820, 6200 + i * 500, 1600, 300));
    }

    connect(msgFunciones, &FlexGrid::Click, this, &frmConfigAccesos::msgFunciones_Click);
    connect(cmdCargar, &BtnGeneral::Click, this, &frmConfigAccesos::cmdCargar_Click);
    connect(cmdModificar, &BtnGeneral::Click, this, &frmConfigAccesos::GuardarAcceso);
    connect(cmdGuardar, &BtnGeneral::Click, this, &frmConfigAccesos::cmdGuardar_Click);
    // "Eliminar" has no action: deleting a profile would leave its users without rights.
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
}

frmConfigAccesos::~frmConfigAccesos() = default;

DAO_Accesos& frmConfigAccesos::datos()
{
    if (!m_datos) m_datos = std::make_unique<DAO_Accesos>();
    return *m_datos;
}

void frmConfigAccesos::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!m_cargado) Form_Load();
}

void frmConfigAccesos::closeEvent(QCloseEvent* evento)
{
    m_cargado = false;
    evento->accept();
}

void frmConfigAccesos::Form_Load()
{
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    CargarFunciones(QString());
    CargarAccesos();
}

int frmConfigAccesos::columna(const QString& titulo)
{
    QString t = titulo;
    return modTabla::BuscarColumnaTabla(t, msgFunciones);
}

void frmConfigAccesos::CargarFunciones(const QString& acceso)
{
    m_funciones = datos().getListaFunciones(acceso);
    msgFunciones->Clear();
    msgFunciones->setRows(1);
    msgFunciones->setCols(4);
    msgFunciones->setFixedRows(1);
    msgFunciones->setFixedCols(0);
    const QStringList titulos{QStringLiteral("Id"), QStringLiteral("Entidad"), QStringLiteral("Funcion"),
                              QStringLiteral("Habilitado")};
    for (int c = 0; c < 4; ++c) msgFunciones->setTextMatrix(0, c, titulos[c]);

    QString entidadAnterior;
    for (const clsFuncion& f : *m_funciones) {
        if (f.entidad() != entidadAnterior) {
            entidadAnterior = f.entidad();
            msgFunciones->AddItem(QStringLiteral("0\t\t") + f.entidad() + QStringLiteral("\t"));
            const int fila = msgFunciones->Rows() - 1;
            msgFunciones->setRow(fila);
            msgFunciones->setCol(2);
            msgFunciones->setCellFontBold(true);
            msgFunciones->setCellFontSize(12);
            msgFunciones->setRowHeight(fila, 300);
        }
        // Appended with the opposite text, then switched once: the switch colours the row.
        msgFunciones->AddItem(QString::number(f.id()) + QLatin1Char('\t') + f.entidad() + QLatin1Char('\t')
                              + f.Funcion() + QLatin1Char('\t')
                              + (f.Habilitado() ? QStringLiteral("No") : QStringLiteral("Si")));
        CambiarHabilitado(-1);
    }

    modTabla::AjustarAnchoColumnas(msgFunciones);
    modTabla::FormatoTabla(msgFunciones, 8);
    msgFunciones->setColWidth(columna(QStringLiteral("Id")), 0);
    msgFunciones->setColWidth(columna(QStringLiteral("Entidad")), 0);
    msgFunciones->setColWidth(columna(QStringLiteral("Funcion")), 5800);
}

void frmConfigAccesos::CargarAccesos()
{
    const QStringList accesos = datos().getAccesos();
    cmbAccesos->clear();
    cmbAccesos->addItems(accesos);
    cmbAccesos->setCurrentIndex(-1);
    cmbAccesos->setEditText(kPrompt);
}

void frmConfigAccesos::CambiarHabilitado(int fila)
{
    if (fila == -1) fila = msgFunciones->Rows() - 1;
    const int colHabilitado = columna(QStringLiteral("Habilitado"));
    msgFunciones->setRow(fila);
    msgFunciones->setCol(colHabilitado);
    if (msgFunciones->TextMatrix(fila, colHabilitado) != QLatin1String("No")) {
        modTabla::ColorearFila(msgFunciones, kRojo, fila);
        msgFunciones->setTextMatrix(fila, colHabilitado, QStringLiteral("No"));
    } else {
        modTabla::ColorearFila(msgFunciones, kVerde, fila);
        msgFunciones->setTextMatrix(fila, colHabilitado, QStringLiteral("Si"));
    }
}

void frmConfigAccesos::msgFunciones_Click()
{
    const int fila = msgFunciones->Row();
    if (fila < 1 || fila >= msgFunciones->Rows()) return;
    const int colId = columna(QStringLiteral("Id"));
    const int colEntidad = columna(QStringLiteral("Entidad"));
    if (vb::Val(msgFunciones->TextMatrix(fila, colId)) != 0) {
        CambiarHabilitado(fila);
        return;
    }
    // An entity row: each function of the entity flips to its own opposite.
    int r = fila + 1;
    if (r >= msgFunciones->Rows()) return;
    const QString entidad = msgFunciones->TextMatrix(r, colEntidad);
    for (; r < msgFunciones->Rows() && msgFunciones->TextMatrix(r, colEntidad) == entidad; ++r) CambiarHabilitado(r);
    msgFunciones->setRow(fila);
}

void frmConfigAccesos::cmdCargar_Click()
{
    // Only a profile picked from the list loads; a typed text or the prompt does nothing.
    const int indice = cmbAccesos->currentIndex();
    if (indice < 0 || cmbAccesos->currentText() != cmbAccesos->itemText(indice)) return;
    m_acceso = cmbAccesos->itemText(indice);
    CargarFunciones(m_acceso);
}

void frmConfigAccesos::cmdGuardar_Click()
{
    const QString nombre = ui::InputBox(QStringLiteral("Nombre del nuevo acceso"));
    if (nombre.isEmpty()) return;
    if (nombre.contains(QLatin1Char('\''))) {
        ui::MsgBox(QStringLiteral("El nombre del acceso no puede contener comillas"), ui::vbExclamation,
                   gNombreEstablecimiento);
        return;
    }
    m_acceso = nombre;
    datos().crearAcceso(m_acceso);
    GuardarAcceso();
}

void frmConfigAccesos::GuardarAcceso()
{
    if (!m_acceso.isEmpty()) {
        const int colId = columna(QStringLiteral("Id"));
        const int colHabilitado = columna(QStringLiteral("Habilitado"));
        const QString acceso = vb::UCase(m_acceso);
        QList<clsFuncion> lista;
        for (int r = 1; r < msgFunciones->Rows(); ++r) {
            const qint32 id = qint32(vb::Val(msgFunciones->TextMatrix(r, colId)));
            if (id > 0 && msgFunciones->TextMatrix(r, colHabilitado) == QLatin1String("Si")) {
                clsFuncion f;
                f.setAcceso(acceso);
                f.setId(id);
                lista.append(f);
            }
        }
        if (datos().registrar(lista, acceso))
            ui::MsgBox(QStringLiteral("Registro Correcto"), ui::vbInformation, gNombreEstablecimiento);
        else
            ui::MsgBox(QStringLiteral("Error en el Registro"), ui::vbCritical, gNombreEstablecimiento);
        // The grid goes back to every function "No": a second store must not write that
        // empty grid over the profile just stored.
        m_acceso.clear();
    }
    CargarFunciones(QString());
    CargarAccesos();
}
