#pragma once
// What the settings panel's tests share: opening and closing the panel as a user does,
// reading a stored key, bringing a control's tab to the front, clicking grid cells
// (ClicCelda.h) and list rows, picking from a combo box's list, and answering the next
// message.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include "ClicCelda.h"
#include "DialogoModal.h"
#include "foundation/DAO_XX0100.h"
#include "foundation/Variables.h"
#include "foundation/clsConnAdmin.h"
#include "platform/grid/FlexGrid.h"
#include "screens/settings/ConfiguracionFacturacion.h"
#include "screens/settings/ConfiguracionImpresoras.h"
#include "screens/settings/ConfiguracionMediosPago.h"
#include "screens/settings/DialogConfiguracion.h"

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

// Picks an entry of a combo box shown over a grid as a user does: a click on the box
// drops its list, the arrow keys walk it to the entry and Enter picks it.
inline void elegirEnLista(QComboBox* c, const QString& texto)
{
    const int i = c->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    QTest::mouseClick(c, Qt::LeftButton);
    QAbstractItemView* lista = c->view();
    QTRY_VERIFY(lista->isVisible());
    for (int n = 0; lista->currentIndex().row() != i && n < c->count(); ++n)
        QTest::keyClick(lista, lista->currentIndex().row() < i ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(lista->currentIndex().row(), i);
    QTest::keyClick(lista, Qt::Key_Return);
    QTRY_VERIFY(!lista->isVisible());
}

// Brings the tab pages that hold the widget to the front.
inline void mostrar(QWidget* w)
{
    for (QWidget* pagina = w; pagina && pagina->parentWidget(); pagina = pagina->parentWidget())
        if (qobject_cast<QStackedWidget*>(pagina->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(pagina->parentWidget()->parentWidget()))
                tabs->setCurrentWidget(pagina);
    QCoreApplication::processEvents();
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
