/*
 * Fills a customer form from a search row and writes the edited form back through DAO_Terceros.
 * Each exec() starts with Form_Load, which reloads both search lists and blanks the previous
 * customer. A pick in either search box goes to Seleccionar, which loads the record into
 * ClienteDialogo and lets MostrarCliente copy it to the boxes. The OK handler copies the boxes
 * back into that same record before saving, so ClienteDialogo and idTercero are the state the
 * handlers share. Callers read idTercero, NombreCliente and Cerrado after exec() returns.
 */
#include "dlgAsignarCliene.h"

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

dlgAsignarCliene* dlgAsignarCliene::instance()
{
    return ui::InstanciaGlobal<dlgAsignarCliene>();
}

dlgAsignarCliene::dlgAsignarCliene(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Asignacion de Cliente"));
    resize(ui::SizeTw(9000, 8500));
    setFont(QFont(QStringLiteral("Arial"), 11));

    txtDocumento = new TextSearch(this);
    txtNombre = new TextSearch(this);
    txtEmail = new QLineEdit(this);
    txtTelefono = new QLineEdit(this);
    txtMovil = new QLineEdit(this);
    txtProfesion = new QLineEdit(this);
    dtpFechaNacimiento = new QDateEdit(this);
    dtpFechaNacimiento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFechaNacimiento->setCalendarPopup(true);
    fgrPreferencias = new FlexGridReport(this);
    txtVisitas = new QLineEdit(this);
    txtVisitas->setReadOnly(true);
    txtTotalFacturado = new QLineEdit(this);
    txtTotalFacturado->setReadOnly(true);
    OKButton = new BtnGeneral(this);
    OKButton->setTipo(2);
    OKButton->setCaption(QStringLiteral("Aceptar"));
    CancelButton = new BtnGeneral(this);
    CancelButton->setTipo(3);
    CancelButton->setCaption(QStringLiteral("Cancelar"));
    cmdLimpiarLista = new BtnGeneral(this);
    cmdLimpiarLista->setTipo(6);
    cmdLimpiarLista->setCaption(QStringLiteral("Limpiar Ventas"));
    cmdLimpiarLista->setToolTip(QStringLiteral("Elimina el historico de ventas para que reinicie la consulta"));
    // Stays hidden until Seleccionar has loaded a customer, because the reset works on idTercero,
    // which is 0 before that.
    cmdLimpiarLista->hide();
    ui::CajasTactiles({txtDocumento, txtNombre, txtEmail, txtTelefono, txtMovil, txtProfesion, dtpFechaNacimiento});

    auto* datos = new QGridLayout;
    int fila = 0;
    // Adds one label and control pair per call. fila is captured by reference and advanced in the
    // second statement, so both widgets share a row: the first call fills row 0 and leaves fila at
    // 1.
    auto par = [&](const QString& etiqueta, QWidget* control) {
        datos->addWidget(new QLabel(etiqueta, this), fila, 0);
        datos->addWidget(control, fila++, 1);
    };
    par(QStringLiteral("* Documento"), txtDocumento);
    par(QStringLiteral("* Nombre"), txtNombre);
    par(QStringLiteral("Email"), txtEmail);
    par(QStringLiteral("Teléfono"), txtTelefono);
    par(QStringLiteral("Movil"), txtMovil);
    par(QStringLiteral("Profesion"), txtProfesion);
    par(QStringLiteral("Fecha de Naciemitno"), dtpFechaNacimiento);
    // The seven pairs above use rows 0 to 6, so this note lands in row 7 and spans both columns.
    datos->addWidget(new QLabel(QStringLiteral("Los campos marcado  con * son obligatorios"), this), fila++, 0, 1, 2);

    auto* cifras = new QHBoxLayout;
    cifras->addWidget(new QLabel(QStringLiteral("Visitas"), this));
    cifras->addWidget(txtVisitas);
    cifras->addWidget(new QLabel(QStringLiteral("Facturado"), this));
    cifras->addWidget(txtTotalFacturado);

    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdLimpiarLista);
    botones->addStretch(1);
    botones->addWidget(OKButton);
    botones->addWidget(CancelButton);
    for (BtnGeneral* b : {OKButton, CancelButton, cmdLimpiarLista})
        b->setMinimumSize(ui::SizeTw(1600, 600));

    auto* caja = new QVBoxLayout(this);
    caja->addLayout(datos);
    caja->addWidget(fgrPreferencias, 1);
    caja->addLayout(cifras);
    caja->addLayout(botones);

    connect(OKButton, &BtnGeneral::Click, this, &dlgAsignarCliene::OKButton_Click);
    connect(CancelButton, &BtnGeneral::Click, this, &dlgAsignarCliene::CancelButton_Click);
    connect(cmdLimpiarLista, &BtnGeneral::Click, this, &dlgAsignarCliene::cmdLimpiarLista_Click);
    // Both search boxes feed the same slot, so their two queries must each return the customer id
    // in the first column.
    connect(txtDocumento, &TextSearch::SelectOption, this, &dlgAsignarCliene::Seleccionar);
    connect(txtNombre, &TextSearch::SelectOption, this, &dlgAsignarCliene::Seleccionar);
}

// Form_Load runs before the event loop starts, so values a caller puts in the fields beforehand
// are wiped. The results stay readable afterwards, until the next exec().
int dlgAsignarCliene::exec()
{
    Form_Load();
    return QDialog::exec();
}

void dlgAsignarCliene::Form_Load()
{
    if (QWidget* principal = window()->parentWidget())
        setWindowIcon(principal->windowIcon());
    DAO_Terceros terceros;
    // Sets up one search box. The column widths come after the query is loaded, and hiding 0 and 3
    // to 6 leaves columns 1 and 2, the same two that the calls below pass as filter columns.
    auto preparar = [](TextSearch* caja, const QString& consulta, qint16 columna) {
        caja->CargarConsulta(consulta);
        caja->setColumnaFiltro(columna);
        // Only the document and the name show, each as wide as its longest text listed, so
        // that neither is cut: the other columns are hidden.
        for (const qint16 oculta : {0, 3, 4, 5, 6})
            caja->setColWidth(oculta, 0);
        caja->setResaltarIgualQue(4, QStringLiteral("True"), 255);
        caja->setNumeroResultados(7);
    };
    preparar(txtDocumento, terceros.ListaDomunentoSql(false, 5), 1);
    preparar(txtNombre, terceros.ListaNombreSql(false, 5), 2);
    // Clears what the last use left behind, since the same dialog object can be run again. An id
    // of 0 stands for a customer not yet registered.
    idTercero = 0;
    NombreCliente.clear();
    // Stays 0 unless the OK or Cancel handler runs, which tells a caller that the dialog was
    // closed some other way.
    Cerrado = 0;
    ClienteDialogo = TipoTercero();
    txtDocumento->setText(QString());
    txtNombre->setText(QString());
    for (QLineEdit* e : {txtEmail, txtTelefono, txtMovil, txtProfesion, txtVisitas, txtTotalFacturado})
        e->clear();
    fgrPreferencias->Limpiar();
    cmdLimpiarLista->hide();
    // A date box has no blank state, so it starts at the working date, or at today's date when no
    // valid working date is set.
    dtpFechaNacimiento->setDate(gFechaTrabajo.isValid() ? gFechaTrabajo : QDate::currentDate());
}

void dlgAsignarCliene::Seleccionar(const QStringList& fila)
{
    // The id is the first cell of the picked row. An empty row, or a cell that is not a whole
    // number, gives 0.
    const qint32 id = fila.isEmpty() ? 0 : fila.first().toInt();
    ClienteDialogo = DAO_Terceros().CargarTercero(id);
    // The name decides whether a record was found: with an empty one the boxes keep their contents
    // and the sales reset button is hidden.
    if (!ClienteDialogo.Nombre.isEmpty()) {
        MostrarCliente();
        cmdLimpiarLista->show();
    } else {
        cmdLimpiarLista->hide();
    }
    txtTelefono->setFocus();
}

// Copies ClienteDialogo to the boxes and queries the consumption figures again. It relies on
// ClienteDialogo being loaded already, and it also serves as the refresh after a sales reset.
void dlgAsignarCliene::MostrarCliente()
{
    const TipoTercero& c = ClienteDialogo;
    txtDocumento->setText(QStringLiteral("  ") + c.IdDocumento);
    txtNombre->setText(QStringLiteral("  ") + c.Nombre);
    txtTelefono->setText(c.Telefono1);
    txtEmail->setText(c.Mail);
    // The profession box is backed by Comentarios and the mobile box by Telefono2. OKButton_Click
    // uses the same pairing, so change both places together.
    txtProfesion->setText(c.Comentarios);
    txtMovil->setText(c.Telefono2);
    // A record without a valid birth date leaves the date box as it was.
    if (c.FNacimiento.isValid())
        dtpFechaNacimiento->setDate(c.FNacimiento);
    // Must be set before the three queries below, which take the customer from it.
    idTercero = c.idTercero;
    DAO_Terceros terceros;
    Recordset consumo = terceros.getConsumoClienteRs(idTercero);
    fgrPreferencias->CargarTabla(consumo);
    // Read from the name box, so it has to follow the setText above to carry this customer's name.
    fgrPreferencias->NombreArchivo = txtNombre->Text();
    txtVisitas->setText(vb::FormatNumber(terceros.getTotalVisitasCliente(idTercero), 0));
    txtTotalFacturado->setText(vb::FormatNumber(terceros.getTotalFacturadoCliente(idTercero), 0));
}

void dlgAsignarCliene::OKButton_Click()
{
    // Trimmed for the test, so a document made of blanks counts as missing. The return keeps the
    // dialog open with nothing saved.
    if (txtDocumento->Text().trimmed().isEmpty()) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Debe escribir un numero de documento"), ui::vbExclamation,
                                             gNombreEstablecimiento);
        txtDocumento->setFocus();
        return;
    }
    if (txtNombre->Text().trimmed().isEmpty()) {
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Debe escribir un nombre"), ui::vbExclamation,
                                             gNombreEstablecimiento);
        txtNombre->setFocus();
        return;
    }
    // Edits the loaded record in place through a reference, so fields without a box on this form
    // keep the values that CargarTercero gave them. For a new customer they keep the defaults set
    // in Form_Load.
    TipoTercero& c = ClienteDialogo;
    c.Mail = txtEmail->text();
    c.IdDocumento = txtDocumento->Text();
    c.idTercero = idTercero;
    c.Nombre = txtNombre->Text();
    c.Telefono1 = txtTelefono->text();
    c.cliente = true;
    c.Comentarios = txtProfesion->text();
    c.Telefono2 = txtMovil->text();
    c.FNacimiento = dtpFechaNacimiento->date();
    DAO_Terceros().GuardarCliente(c);
    // Read back from the record after saving, because a new customer went in with id 0 and the
    // caller needs the id the record holds now.
    idTercero = c.idTercero;
    NombreCliente = txtNombre->Text();
    // Set before accept(), which ends exec(), so the caller finds all the results in place.
    Cerrado = 1;
    accept();
}

// Clears the id and name, which Seleccionar may already have filled, so that a cancelled pick does
// not reach the caller.
void dlgAsignarCliene::CancelButton_Click()
{
    Cerrado = 2;
    NombreCliente.clear();
    idTercero = 0;
    reject();
}

void dlgAsignarCliene::cmdLimpiarLista_Click()
{
    DAO_Terceros().setReiniciarConsumoCliente(idTercero);
    Utilidades::MostrarMensajePlataforma(QStringLiteral("Proceso de reinicio terminado"), ui::vbInformation,
                                         gNombreEstablecimiento);
    // Runs the queries again so that the grid, visits and billed total reflect the reset. The
    // other boxes are refilled from ClienteDialogo as well.
    MostrarCliente();
}
