// Shows the controls' gallery, optionally on a given tab: galeria_controles [tab number].
// galeria_controles --capturas DIR saves a picture of the gallery's tabs and of each
// dialog into DIR (run it with QT_QPA_PLATFORM=offscreen).
#include "widgets/controls/Galeria.h"
#include "widgets/controls/dglNumberBox.h"
#include "foundation/DialogTeclado.h"
#include "foundation/dglMsgBox.h"
#include "foundation/dlgCaption.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace {

// Shows the widget, lets it settle and saves its picture as archivo. It leaves the widget visible,
// so the caller closes or hides it before going on to the next one.
void Capturar(QWidget* w, const QString& archivo)
{
    w->show();
    // Showing a widget posts further events for layout and painting, and handling those can post
    // more. The capture run never enters app.exec(), so these passes are what delivers them before
    // the grab.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    w->grab().save(archivo);
}

int Capturas(const QString& carpeta)
{
    QDir().mkpath(carpeta);
    QWidget* galeria = CrearGaleria();
    auto* pestanas = galeria->findChild<QTabWidget*>(QStringLiteral("pestanas"));
    // One picture for each tab, numbered from 0 as the tab index is: galeria0.png, galeria1.png
    // and so on.
    for (int i = 0; i < pestanas->count(); ++i) {
        pestanas->setCurrentIndex(i);
        Capturar(galeria, QStringLiteral("%1/galeria%2.png").arg(carpeta).arg(i));
    }
    galeria->close();

    dglMsgBox* caja = dglMsgBox::instance();
    const struct {
        int tipo;
        const char* texto;
    } kMensajes[] = {{0, "¿Desea cerrar la cuenta de la mesa 15?"},
                     {1, "La cantidad trasladada de Limonada de coco no es consistente con la cantidad pedida"},
                     {2, "Registro Correcto"}};
    for (const auto& m : kMensajes) {
        caja->TipoMsgbox = m.tipo;
        caja->setTexto(QString::fromUtf8(m.texto));
        // The length is counted in characters after decoding from UTF-8. Of the three messages
        // only the second qualifies, with type 1 and 83 characters.
        if (m.tipo != 0 && QString::fromUtf8(m.texto).size() > 50) {
            QFont f = caja->lblText->font();
            f.setPointSizeF(12);
            caja->lblText->setFont(f);
        }
        caja->setWindowTitle(QStringLiteral("La Terraza"));
        // The same instance serves the three messages, so it is measured again once the text and
        // font are set.
        caja->adjustSize();
        Capturar(caja, QStringLiteral("%1/dglMsgBox%2.png").arg(carpeta).arg(m.tipo));
        caja->done(0);
    }

    dglNumberBox* numero = dglNumberBox::instance();
    numero->cantidad = 1;
    numero->setTexto(QStringLiteral("Numero de personas"));
    numero->setWindowTitle(QStringLiteral("Numero de personas"));
    numero->adjustSize();
    Capturar(numero, carpeta + QStringLiteral("/dglNumberBox.png"));
    numero->done(0);

    DialogTeclado* teclado = DialogTeclado::instance();
    teclado->adjustSize();
    teclado->show();
    // The text goes in with the dialog already visible; the show() inside Capturar then changes
    // nothing.
    teclado->TxtTeclado->setText(QStringLiteral("SIN CEBOLLA"));
    Capturar(teclado, carpeta + QStringLiteral("/DialogTeclado.png"));
    teclado->hide();

    dlgCaption* aviso = dlgCaption::instance();
    aviso->lblText->setText(QStringLiteral("Pedido enviado a cocina"));
    aviso->adjustSize();
    Capturar(aviso, carpeta + QStringLiteral("/dlgCaption.png"));
    aviso->hide();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TebrinPOS"));
    // Both arguments are needed. With --capturas alone, argc is 2, the gallery opens as usual and
    // toInt() turns the word into 0, the first tab.
    if (argc > 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--capturas"))
        return Capturas(QString::fromLocal8Bit(argv[2]));
    QWidget* galeria = CrearGaleria();
    if (argc > 1)
        if (auto* pestanas = galeria->findChild<QTabWidget*>(QStringLiteral("pestanas")))
            pestanas->setCurrentIndex(QString::fromLocal8Bit(argv[1]).toInt());
    galeria->move(20, 20);
    galeria->show();
    return app.exec();
}
