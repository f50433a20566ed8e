/*
 * Lets the user search for a third party, edit it and save it as a customer. A pick in either
 * search box goes to Elegir, which loads the record into m_tercero, and MostrarTercero copies it
 * to the boxes and the branch grid. Aceptar takes the boxes back into m_tercero, saves it and
 * fills the public members that callers read after exec. The object is reused between showings, so
 * exec runs Cargar first to reset what an earlier one left.
 */
#include "DialogClienteFactura.h"

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/ControlPanelXP.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "foundation/modTabla.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogClienteFactura* DialogClienteFactura::instance()
{
    return ui::InstanciaGlobal<DialogClienteFactura>();
}

DialogClienteFactura::DialogClienteFactura()
{
    setWindowTitle(QStringLiteral("Seleccion y Registro de Terceros"));
    setModal(true);
    resize(760, 620);
    auto* principal = new QVBoxLayout(this);
    auto* datos = new QGroupBox(QStringLiteral("Datos Basicos"), this);
    auto* ld = new QVBoxLayout(datos);
    auto* cliente = new QGroupBox(QStringLiteral("Cliente"), datos);
    auto* f = new QFormLayout(cliente);
    TextDocumento = new TextSearch(cliente);
    TextNombre = new TextSearch(cliente);
    for (TextSearch* t : {TextDocumento, TextNombre})
        t->setMinimumWidth(360);
    TextDireccion = new QLineEdit(cliente);
    TextCiudad = new QLineEdit(cliente);
    TextTelefono = new QLineEdit(cliente);
    ui::CajasTactiles({TextDocumento, TextNombre, TextDireccion, TextCiudad, TextTelefono});
    f->addRow(QStringLiteral("* Documento"), TextDocumento);
    f->addRow(QStringLiteral("* Nombre"), TextNombre);
    f->addRow(QStringLiteral("Direccion"), TextDireccion);
    f->addRow(QStringLiteral("Ciudad"), TextCiudad);
    f->addRow(QStringLiteral("Telefono"), TextTelefono);
    f->addRow(new QLabel(QStringLiteral("Los campos marcado  con * son obligatorios"), cliente));
    ld->addWidget(cliente);
    auto* otros = new QGroupBox(QStringLiteral("Otros"), datos);
    auto* lo = new QVBoxLayout(otros);
    frmSucursales = new QGroupBox(QStringLiteral("Sucursales y Agencias"), otros);
    auto* ls = new QVBoxLayout(frmSucursales);
    ListaSucursales = new FlexGrid(frmSucursales);
    ListaSucursales->setMinimumHeight(110);
    BtnAdSucursal = new QPushButton(QStringLiteral("Agregar Sucursal"), frmSucursales);
    ls->addWidget(ListaSucursales);
    ls->addWidget(BtnAdSucursal);
    lo->addWidget(frmSucursales);
    PanelSucursales = new ControlPanelXP(otros);
    PanelSucursales->setCaption(QStringLiteral("Sucursales"));
    auto* fp = new QFormLayout(PanelSucursales);
    fp->setContentsMargins(8, 30, 8, 8);
    TextNombreSucursal = new QLineEdit(PanelSucursales);
    TextDirSucursal = new QLineEdit(PanelSucursales);
    TextUbicacion = new TextSearch(PanelSucursales);
    TextUbicacion->setMinimumWidth(260);
    TextTelSucursal = new QLineEdit(PanelSucursales);
    BtnGrabarSucursal = new QPushButton(QStringLiteral("Grabar"), PanelSucursales);
    ui::CajasTactiles({TextNombreSucursal, TextDirSucursal, TextUbicacion, TextTelSucursal});
    fp->addRow(QStringLiteral("*Nombre"), TextNombreSucursal);
    fp->addRow(QStringLiteral("*Direccion"), TextDirSucursal);
    fp->addRow(QStringLiteral("*Ubicacion"), TextUbicacion);
    fp->addRow(QStringLiteral("Telefono"), TextTelSucursal);
    fp->addRow(BtnGrabarSucursal);
    PanelSucursales->setMinimumHeight(220);
    lo->addWidget(PanelSucursales);
    ld->addWidget(otros);
    principal->addWidget(datos, 1);
    auto* botones = new QHBoxLayout;
    OKButton = new BtnGeneral(2, QStringLiteral("Aceptar"), this);
    CancelButton = new BtnGeneral(3, QStringLiteral("Salir"), this);
    for (BtnGeneral* b : {OKButton, CancelButton}) {
        b->setMinimumSize(140, 50);
        botones->addWidget(b);
    }
    principal->addLayout(botones);

    connect(TextDocumento, &TextSearch::SelectOption, this, &DialogClienteFactura::Elegir);
    connect(TextNombre, &TextSearch::SelectOption, this, &DialogClienteFactura::Elegir);
    // The box shows the place name, while its code from column 0 stays in m_municipio until
    // GrabarSucursal stores it with the branch.
    connect(TextUbicacion, &TextSearch::SelectOption, this, [this](const QStringList& fila) {
        // Both cells are read below, so a shorter row is ignored.
        if (fila.size() < 2)
            return;
        m_municipio = fila[0];
        TextUbicacion->setText(fila[1]);
    });
    connect(ListaSucursales, &FlexGrid::Click, this, &DialogClienteFactura::ElegirSucursal);
    connect(BtnAdSucursal, &QPushButton::clicked, this, &DialogClienteFactura::AgregarSucursal);
    connect(BtnGrabarSucursal, &QPushButton::clicked, this, &DialogClienteFactura::GrabarSucursal);
    connect(OKButton, &BtnGeneral::Click, this, &DialogClienteFactura::Aceptar);
    connect(CancelButton, &BtnGeneral::Click, this, &DialogClienteFactura::Salir);
}

void DialogClienteFactura::Cargar()
{
    if (QWidget* principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    TextDocumento->CargarConsulta(m_terceros.ListaDomunentoSql(false, 5));
    // The lists share one column layout: 1 is the document and 2 the name, so each box filters on
    // its own column.
    TextDocumento->setColumnaFiltro(1);
    TextNombre->CargarConsulta(m_terceros.ListaNombreSql(false, 5));
    TextNombre->setColumnaFiltro(2);
    for (TextSearch* t : {TextDocumento, TextNombre}) {
        // Only the document and the name show, each as wide as its longest text listed, so
        // that neither is cut: the other columns are hidden.
        for (const qint16 oculta : {0, 3, 4, 5, 6})
            t->setColWidth(oculta, 0);
        t->setResaltarIgualQue(4, QStringLiteral("True"), 255);
        t->setNumeroResultados(7);
        t->setText(QString());
    }
    TextUbicacion->CargarRecordSet(m_terceros.ListaPSyAGRs());
    // The code column is hidden but still arrives as the first cell of the chosen row.
    TextUbicacion->setColWidth(0, 0);
    TextUbicacion->setColWidth(1, ui::Tw(TextUbicacion->width()));
    TextUbicacion->setColumnaFiltro(1);
    for (QLineEdit* e : {TextDireccion, TextCiudad, TextTelefono})
        e->clear();
    modTabla::LimpiarTabla(ListaSucursales);
    ListaSucursales->setColWidth(0, 0);
    // The 100 leaves a margin beside the name column, and the floor of 0 keeps a very narrow grid
    // from getting a negative width.
    ListaSucursales->setColWidth(1, std::max(0, ui::Tw(ListaSucursales->width()) - 100));
    // The branch controls stay hidden until a loaded party calls for them in MostrarTercero or the
    // user asks to add a branch.
    frmSucursales->hide();
    BtnAdSucursal->hide();
    PanelSucursales->hide();
    NombreCliente.clear();
    Telefono.clear();
    // Zero marks a party not yet stored; Aceptar copies this number into the record before saving.
    idTercero = 0;
    // A new registration must not carry the columns of a third party of an earlier showing.
    m_tercero = TipoTercero();
}

int DialogClienteFactura::exec()
{
    // The reset must come before the modal loop, since callers read the public members as soon as
    // exec returns.
    Cargar();
    return QDialog::exec();
}

void DialogClienteFactura::Elegir(const QStringList& fila)
{
    // An empty row changes nothing in the form; only the focus moves on to the phone.
    if (!fila.isEmpty()) {
        const qint32 id = vb::CLng(fila.first());
        m_tercero = m_terceros.CargarTercero(id);
        // A record without a name counts as not found and is not shown.
        if (!m_tercero.Nombre.isEmpty())
            MostrarTercero();
    }
    TextTelefono->setFocus();
}

void DialogClienteFactura::MostrarTercero()
{
    TextDocumento->setText(m_tercero.IdDocumento + QStringLiteral("  "));
    TextNombre->setText(m_tercero.Nombre + QStringLiteral("  "));
    TextTelefono->setText(m_tercero.Telefono1);
    TextDireccion->setText(m_tercero.Direccion);
    TextCiudad->setText(m_tercero.Ciudad);
    // Keeps the number of the loaded party, so that Aceptar updates this record and does not
    // register a second one.
    idTercero = m_tercero.idTercero;
    modTabla::LimpiarTabla(ListaSucursales);
    ListaSucursales->setCols(4);
    ListaSucursales->setTextMatrix(0, 1, QStringLiteral("Agencia"));
    ListaSucursales->setTextMatrix(0, 2, QStringLiteral("Ciudad"));
    ListaSucursales->setTextMatrix(0, 3, QStringLiteral("Departamento"));
    // Column 0 carries the branch id: hidden from the user, but read by ElegirSucursal.
    ListaSucursales->setColWidth(0, 0);
    // The flag alone opens the list and the add button, so a party marked as having branches can
    // get its first one.
    if (m_tercero.SyA) {
        frmSucursales->show();
        BtnAdSucursal->show();
    }
    // A list whose first entry has no name is treated as holding no branches.
    if (!m_tercero.Sucursales.isEmpty() && !m_tercero.Sucursales.first().Nombre.isEmpty()) {
        frmSucursales->show();
        // The four tab-separated cells must keep the order of the headings set above, with the id
        // first.
        for (const TipoSucursal& s : m_tercero.Sucursales)
            ListaSucursales->AddItem(QStringList{s.IdSyA, s.Nombre, s.NombreMunicipio, s.NombreDpto}.join(QLatin1Char('\t')));
    }
    modTabla::FormatoTabla(ListaSucursales, 8);
}

void DialogClienteFactura::ElegirSucursal()
{
    const int r = ListaSucursales->Row();
    // The id is taken from the hidden column, as names need not be unique across parties.
    if (r >= 0 && r < ListaSucursales->Rows())
        CodSucursal = ListaSucursales->TextMatrix(r, 0);
}

void DialogClienteFactura::AgregarSucursal()
{
    for (QLineEdit* e : {TextNombreSucursal, TextDirSucursal, TextTelSucursal})
        e->clear();
    TextUbicacion->setText(QString());
    PanelSucursales->show();
}

void DialogClienteFactura::GrabarSucursal()
{
    TipoSucursal s;
    s.Nombre = TextNombreSucursal->text();
    s.Telefono = TextTelSucursal->text();
    s.Direccion = TextDirSucursal->text();
    s.NombreMunicipio = TextUbicacion->Text();
    // The code comes from the place picked in the list, not from the text in the box.
    s.Codigo = m_municipio;
    // The name check runs before any write, and returning here leaves the panel open with its
    // texts so the user can correct them.
    if (m_terceros.ExisteSucursal(s)) {
        ui::MsgBox(QStringLiteral("El Nombre de esa sucursal ya esta registrado"), ui::vbInformation,
                   gNombreEstablecimiento);
        return;
    }
    try {
        // The branch and the owner's branch flag stand or fall together.
        EnTransaccion(Conexion(), [&] {
            m_terceros.RegistrarSucursal(m_tercero, s);
            // The record is read again after the branch is added, so the copy written back differs
            // from the stored one only in the flag. Edits still in the boxes are not part of it;
            // they wait for Aceptar.
            TipoTercero t = m_terceros.CargarTercero(m_tercero.idTercero);
            t.SyA = true;
            m_terceros.ActualizarTercero(t);
            // The reloaded record replaces the one in memory, and MostrarTercero below draws the
            // grid from it.
            m_tercero = t;
        });
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("No se pudo registrar la sucursal: ") + e.Description(), ui::vbExclamation,
                   gNombreEstablecimiento);
        // After a failure the record in memory is read again, so it matches what the database
        // holds and not a half-done change.
        m_tercero = m_terceros.CargarTercero(m_tercero.idTercero);
        return;
    }
    MostrarTercero();
    PanelSucursales->hide();
}

void DialogClienteFactura::Aceptar()
{
    if (TextDocumento->Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe escribir un numero de documento"), ui::vbExclamation, gNombreEstablecimiento);
        TextDocumento->setFocus();
        return;
    }
    if (TextNombre->Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe escribir un nombre"), ui::vbExclamation, gNombreEstablecimiento);
        TextNombre->setFocus();
        return;
    }
    // The heading row is taken off: a grid with a heading and two branches has 3 rows and gives 2.
    const int sucursales = ListaSucursales->Rows() - 1;
    // A branch is demanded only when the party is flagged as having branches, at least one is
    // listed and none has been chosen.
    if (sucursales >= 1 && CodSucursal.isEmpty() && m_tercero.SyA) {
        ui::MsgBox(QStringLiteral("Debe seleccionar un codigo de sucursal o Agencia"));
        return;
    }
    // Only the fields shown in the boxes are overwritten; the other columns of a loaded party go
    // back to the database as they were read.
    m_tercero.Direccion = TextDireccion->text();
    m_tercero.IdDocumento = TextDocumento->Text();
    // With 0 the save registers a new party, otherwise it updates the one picked.
    m_tercero.idTercero = idTercero;
    m_tercero.Nombre = TextNombre->Text();
    m_tercero.Ciudad = TextCiudad->text();
    m_tercero.Telefono1 = TextTelefono->text();
    m_tercero.cliente = true;
    m_terceros.GuardarCliente(m_tercero);  // the third party and its roles, in one transaction
    // Read back after the save, because a newly registered party gets its number there and callers
    // need it.
    idTercero = m_tercero.idTercero;
    NombreCliente = TextNombre->Text();
    Telefono = m_tercero.Telefono1;
    Direccion = m_tercero.Direccion;
    Cerrado = 1;
    accept();
}

void DialogClienteFactura::Salir()
{
    // The same clearing serves the button, Escape and the close box, so callers can rely on
    // idTercero being 0 after any of them.
    Cerrado = 2;
    NombreCliente.clear();
    Telefono.clear();
    idTercero = 0;
    // The base class is named on purpose: this class's own reject calls Salir, and an unqualified
    // call would recurse without end.
    QDialog::reject();
}

void DialogClienteFactura::reject()
{
    Salir();  // Escape or the close box: as "Salir"
}
