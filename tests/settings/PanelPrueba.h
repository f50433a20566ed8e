#pragma once
// What the settings panel's tests share: opening and closing the panel as a user does,
// reading a stored key, clicking grid cells and list rows, and answering the next message.
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "DialogoModal.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/grid/FlexGrid.h"
#include "settings/ConfiguracionFacturacion.h"
#include "settings/ConfiguracionImpresoras.h"
#include "settings/ConfiguracionMediosPago.h"
#include "settings/DialogConfiguracion.h"

#include <memory>

namespace PanelPrueba {

inline QString valor(const QString& clave)
{
    return DAO_XX0100().ObtenerVariable(clave);
}

// Every settings row as text, in storage order.
inline QStringList volcado()
{
    QStringList out;
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM XX0100 ORDER BY rowid"));
    while (!rs.Eof()) {
        QStringList campos;
        for (int i = 0; i < rs.FieldCount(); ++i)
            campos << rs.Fields(i).Value().toString();
        out << campos.join(QLatin1Char('|'));
        rs.MoveNext();
    }
    return out;
}

inline void cerrarPanel()
{
    if (DialogConfiguracion::Abierto())
        delete DialogConfiguracion::instance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline DialogConfiguracion* abrir()
{
    DialogConfiguracion* p = DialogConfiguracion::instance();
    p->show();
    if (!QTest::qWaitForWindowExposed(p))
        qWarning("the settings panel was not exposed");
    QApplication::setActiveWindow(p);
    QCoreApplication::processEvents();
    return p;
}

// The panel opened again after "Aplicar" or "Salir" closed it.
inline DialogConfiguracion* reabrir()
{
    cerrarPanel();
    return abrir();
}

// The panel's group of class G.
template <class G>
G* grupo(DialogConfiguracion* p)
{
    return static_cast<G*>(p->Grupo(G::kNombre));
}
inline ConfiguracionFacturacion* facturacion(DialogConfiguracion* p) { return grupo<ConfiguracionFacturacion>(p); }
inline ConfiguracionImpresoras* impresoras(DialogConfiguracion* p) { return grupo<ConfiguracionImpresoras>(p); }
inline ConfiguracionMediosPago* medios(DialogConfiguracion* p) { return grupo<ConfiguracionMediosPago>(p); }

// A click on a grid cell, scrolled into view first.
inline void clicCelda(FlexGrid* g, int r, int c)
{
    if (!g->RowIsVisible(r))
        g->setTopRow(r);
    const QRect celda = g->RectanguloCelda(r, c);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, celda.center()));
}

inline void clicElemento(QListWidget* l, int i)
{
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
}

// The next message box's text; the box is answered with its first button.
inline std::shared_ptr<QString> capturarMensaje()
{
    auto texto = std::make_shared<QString>();
    AlAbrirModal<QMessageBox>([texto](QMessageBox* m) {
        *texto = m->text();
        m->buttons().first()->click();
    });
    return texto;
}

}  // namespace PanelPrueba

using namespace PanelPrueba;
