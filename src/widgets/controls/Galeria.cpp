/*
 * Builds a window that shows the program's own controls on tabs, with a line at the bottom that
 * reports the last event raised. Each block creates a titled group, fills it with live controls
 * and connects their signals to one shared logging function. Work that depends on final sizes is
 * put off with zero-delay timers until the event loop runs. The sample data is fixed in the code,
 * and the dialog buttons open the real message, number and keyboard dialogs.
 */
#include "Galeria.h"

#include "BotonComando.h"
#include "BtnGeneral.h"
#include "CltAviso.h"
#include "CtlReloj.h"
#include "GaleriaCalendario.h"
#include "MatrizBotones.h"
#include "ModuleMsg.h"
#include "RecursosControles.h"
#include "TextOptionTouch.h"
#include "TextValidador.h"
#include "clasBackGround.h"
#include "xcKeyboard.h"
#include "xcKeypad.h"
#include "xcKeypadMax.h"
#include "foundation/DialogTeclado.h"
#include "foundation/dlgCaption.h"
#include "platform/ui/ColorVB.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QGroupBox* Grupo(const QString& titulo, QWidget* padre)
{
    return new QGroupBox(titulo, padre);
}

// Makes the type of a key visible in the log: a string is put in quotes, anything else is read as
// an integer. The string "7" gives "7" with its quotes, while the number 7 gives 7 (número).
QString TextoTecla(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return QStringLiteral("\"%1\"").arg(v.toString());
    return QStringLiteral("%1 (número)").arg(v.toInt());
}

}  // namespace

// Returns the window without showing it. The caller shows it and must not use the pointer after
// the window is closed, because closing deletes it.
QWidget* CrearGaleria(QWidget* parent)
{
    // Runs before the first use of a ":/controles" picture further down.
    IniciarRecursosControles();
    // Qt::Window keeps this a separate top-level window even when a parent is given; the parent
    // still owns it.
    auto* ventana = new QWidget(parent, Qt::Window);
    ventana->setObjectName(QStringLiteral("Galeria"));
    ventana->setWindowTitle(QStringLiteral("TebrinPOS - Galería de controles"));
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    // The background rule selects by the object name "Galeria", so it colours the window and not
    // the controls inside. Renaming the object would lose the background.
    ventana->setStyleSheet(QStringLiteral("QWidget#Galeria { background: #f5f7f9; }"
                                          "QGroupBox { font-weight: bold; border: 1px solid #c5ccd4; border-radius: 6px; margin-top: 14px;"
                                          "  background: #ffffff; }"
                                          "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"));
    auto* principal = new QVBoxLayout(ventana);
    auto* pestanas = new QTabWidget(ventana);
    pestanas->setObjectName(QStringLiteral("pestanas"));
    principal->addWidget(pestanas, 1);
    auto* registro = new QLabel(QStringLiteral("Toque un control: aquí se ve el evento que levanta."), ventana);
    registro->setObjectName(QStringLiteral("registro"));
    registro->setFont(QFont(QStringLiteral("Arial"), 11));
    registro->setStyleSheet(QStringLiteral("QLabel { background: #1b2430; color: #e9edf1; padding: 6px 10px;"
                                           " border-radius: 4px; }"));
    principal->addWidget(registro);
    // Holds only the label's pointer, so it is cheap to copy into each handler. The connections
    // below use ventana as their context, so Qt drops them together with the window that owns the
    // label.
    auto anotar = [registro](const QString& texto) { registro->setText(texto); };

    // ---- Botones ----
    auto* botones = new QWidget;
    auto* lBotones = new QVBoxLayout(botones);
    {
        auto* g = Grupo(QStringLiteral("MatrizBotones (7 botones estándar: flechas, Enter o toque)"), botones);
        auto* l = new QVBoxLayout(g);
        auto* matriz = new MatrizBotones(g);
        matriz->setObjectName(QStringLiteral("matrizEstandar"));
        matriz->setMinimumHeight(250);
        l->addWidget(matriz);
        struct Opcion {
            const char* texto;
            const char* imagen;
        };
        // Static because the deferred lambda below reads the table after this function has
        // returned. The captions hold accented letters and are decoded as UTF-8; the picture names
        // are plain ASCII.
        static const Opcion kOpciones[] = {{"Mesas", "mesa"},        {"Pedidos", "pedido"}, {"Caja", "caja"},
                                           {"Cocina", "cocina"},     {"Clientes", "cliente"},
                                           {"Reportes", "reporte"},  {"Configuración", "ajustes"}};
        // The count must agree with the table above and with the 7 used in the filling lambda.
        matriz->setNumeroElementos(7);
        auto llenar = [matriz] {
            matriz->Distribuir(false, 7);
            // Entry i of the table goes to button i: button 0 gets "Mesas" and
            // :/controles/galeria/mesa.png.
            for (int i = 0; i < 7; ++i) {
                matriz->setCaption(i, QString::fromUtf8(kOpciones[i].texto));
                matriz->setPicture(i, QPixmap(QStringLiteral(":/controles/galeria/%1.png")
                                                  .arg(QLatin1String(kOpciones[i].imagen))));
            }
            // As the menus do: the overlay (position n) shows the first entry's picture.
            matriz->setPicture(7, QPixmap(QStringLiteral(":/controles/galeria/mesa.png")));
        };
        // Laid out once the window has its size.
        QTimer::singleShot(0, matriz, llenar);
        // The caption is read at the moment of the click, so the log shows what the button carries
        // then.
        QObject::connect(matriz, &MatrizBotones::Click, ventana, [anotar, matriz](int i) {
            anotar(QStringLiteral("MatrizBotones.Click(%1): %2").arg(i).arg(matriz->Caption(i)));
        });
        // The stretch factors share the spare height 3 to 2 between the two button matrices; the
        // BtnGeneral group, with 0, takes none of it.
        lBotones->addWidget(g, 3);
    }
    {
        auto* g = Grupo(QStringLiteral("MatrizBotones (botones con imagen a la izquierda, 2 filas)"), botones);
        auto* l = new QVBoxLayout(g);
        auto* matriz = new MatrizBotones(g);
        matriz->setObjectName(QStringLiteral("matrizImagen"));
        matriz->setMinimumHeight(120);
        matriz->setBgBotonNormal(ui::RGB(46, 125, 80));
        l->addWidget(matriz);
        // Six names, matching the count set below and the loop that hands them out. Static for the
        // same reason as the table of the first matrix.
        static const char* const kPagos[] = {"Efectivo", "Tarjeta", "Crédito", "Cortesía", "Mixto", "Bono"};
        matriz->setNumeroElementos(6);
        matriz->setFilas(2);
        // The matrix is the timer's context, so the call is dropped if the matrix is destroyed
        // before the event loop gets to it.
        QTimer::singleShot(0, matriz, [matriz] {
            matriz->Distribuir(true, 1);
            for (int i = 0; i < 6; ++i) {
                matriz->setCaption(i, QString::fromUtf8(kPagos[i]));
                // Asked through QIcon to get the picture at no more than 32 x 32, whatever the
                // size of the file.
                matriz->setPicture(i, QIcon(QStringLiteral(":/controles/aceptar.png")).pixmap(32, 32));
            }
        });
        QObject::connect(matriz, &MatrizBotones::Click, ventana, [anotar, matriz](int i) {
            anotar(QStringLiteral("MatrizBotones.Click(%1): %2").arg(i).arg(matriz->Caption(i)));
        });
        lBotones->addWidget(g, 2);
    }
    {
        auto* g = Grupo(QStringLiteral("BtnGeneral: los diez tipos"), botones);
        auto* l = new QGridLayout(g);
        // The type is also the grid column: button in row 0, its label in row 1.
        for (int tipo = 0; tipo <= 9; ++tipo) {
            auto* b = new BtnGeneral(tipo, QString(), g);
            b->setObjectName(QStringLiteral("btnGeneral%1").arg(tipo));
            auto* titulo = new QLabel(QStringLiteral("tipo %1").arg(tipo), g);
            titulo->setAlignment(Qt::AlignCenter);
            l->addWidget(b, 0, tipo, Qt::AlignCenter);
            l->addWidget(titulo, 1, tipo);
            // The buttons are created with an empty text, so the log reads the text from the inner
            // button to show what it really displays.
            QObject::connect(b, &BtnGeneral::Click, ventana, [anotar, tipo, b] {
                anotar(QStringLiteral("BtnGeneral.Click (tipo %1, \"%2\")").arg(tipo).arg(b->cmdGeneral->text()));
            });
        }
        // A disabled sample in rows 2 and 3, under the column of type 0.
        auto* inactivo = new BtnGeneral(1, QStringLiteral("Grabar"), g);
        inactivo->setEnabled(false);
        l->addWidget(inactivo, 2, 0, Qt::AlignCenter);
        l->addWidget(new QLabel(QStringLiteral("inactivo"), g), 3, 0, Qt::AlignCenter);
        lBotones->addWidget(g, 0);
    }
    // The page was created without a parent; addTab makes the tab widget its owner.
    pestanas->addTab(botones, QStringLiteral("Botones"));

    // ---- Entradas ----
    auto* entradas = new QWidget;
    auto* lEntradas = new QHBoxLayout(entradas);
    {
        auto* g = Grupo(QStringLiteral("TextValidador"), entradas);
        auto* l = new QGridLayout(g);
        l->setVerticalSpacing(12);
        struct Caja {
            int tipo;
            const char* caption;
            const char* descripcion;
        };
        // The types are unique because each one also forms an object name, such as
        // "textValidador4" for the currency box.
        static const Caja kCajas[] = {{1, "Valor", "1 entero con miles"},
                                      {2, "<Documento>", "2 documento (12-34)"},
                                      {3, "Cantidad", "3 número"},
                                      {4, "Valor en pesos", "4 moneda"},
                                      {5, "Clave", "5 secreto"},
                                      {0, "Dirección", "texto libre"}};
        int fila = 0;
        for (const Caja& c : kCajas) {
            auto* caja = new TextValidador(g);
            caja->setObjectName(QStringLiteral("textValidador%1").arg(c.tipo));
            // Type and caption go in as design-time settings, before the size hint is asked for on
            // the next line.
            caja->ReadProperties({{QStringLiteral("Tipo"), c.tipo}, {QStringLiteral("Caption"), QString::fromUtf8(c.caption)}});
            caja->setFixedSize(caja->sizeHint().width(), 40);
            l->addWidget(new QLabel(QString::fromUtf8(c.descripcion), g), fila, 0);
            l->addWidget(caja, fila, 1);
            // c is captured by value: the copy stays valid after the loop, and its text pointers
            // refer to string literals.
            QObject::connect(caja, &TextValidador::Change, ventana, [anotar, caja, c] {
                anotar(QStringLiteral("TextValidador (tipo %1).Change: Text = \"%2\"").arg(c.tipo).arg(caja->Text()));
            });
            ++fila;
        }
        // Here fila is 6, the row after the six boxes, so this control takes row 6.
        auto* tocar = new TextOptionTouch(g);
        // The keypad is shown first and the control is then made tall enough to hold it.
        // QRect::bottom() is top + height - 1, hence the + 1: a keypad at y 40 and 200 high has
        // its bottom at 239 and needs a height of 240. The components are placed last, once the
        // size is fixed.
        tocar->xcKeypad_->show();
        tocar->resize(tocar->width(), tocar->xcKeypad_->geometry().bottom() + 1);
        tocar->setFixedSize(tocar->size());
        tocar->PosicionarComponentes();
        l->addWidget(new QLabel(QStringLiteral("TextOptionTouch"), g), fila, 0, Qt::AlignTop);
        l->addWidget(tocar, fila, 1);
        // The empty row after the last one takes the spare height, so the rows above stay together
        // at the top.
        l->setRowStretch(fila + 1, 1);
        lEntradas->addWidget(g);
    }
    {
        auto* g = Grupo(QStringLiteral("xcKeypad"), entradas);
        auto* l = new QVBoxLayout(g);
        auto* teclado = new xcKeypad(g);
        teclado->setFixedSize(teclado->sizeHint());
        l->addWidget(teclado, 0, Qt::AlignHCenter);
        l->addStretch();
        // The key arrives as a QVariant, which may hold a string or a number; TextoTecla shows
        // which.
        QObject::connect(teclado, &xcKeypad::KeyPress, ventana,
                         [anotar](const QVariant& v) { anotar(QStringLiteral("xcKeypad.KeyPress(%1)").arg(TextoTecla(v))); });
        lEntradas->addWidget(g);
    }
    lEntradas->addStretch();
    pestanas->addTab(entradas, QStringLiteral("Entradas"));

    // ---- Teclados ----
    auto* teclados = new QWidget;
    auto* lTeclados = new QHBoxLayout(teclados);
    {
        auto* g = Grupo(QStringLiteral("xcKeypadMax"), teclados);
        auto* l = new QVBoxLayout(g);
        auto* teclado = new xcKeypadMax(g);
        teclado->setFixedSize(teclado->sizeHint());
        l->addWidget(teclado, 0, Qt::AlignHCenter);
        l->addStretch();
        // The signal is the one declared in xcKeypad, which xcKeypadMax inherits.
        QObject::connect(teclado, &xcKeypad::KeyPress, ventana, [anotar](const QVariant& v) {
            anotar(QStringLiteral("xcKeypadMax.KeyPress(%1)").arg(TextoTecla(v)));
        });
        lTeclados->addWidget(g);
    }
    {
        auto* g = Grupo(QStringLiteral("xcKeyboard"), teclados);
        auto* l = new QVBoxLayout(g);
        auto* escrito = new QLineEdit(g);
        escrito->setFont(QFont(QStringLiteral("Arial"), 14));
        // Stops typing from a real keyboard; setText still works, so the text changes only through
        // the handler below.
        escrito->setReadOnly(true);
        escrito->setPlaceholderText(QStringLiteral("lo que se teclea"));
        l->addWidget(escrito);
        auto* teclado = new xcKeyboard(g);
        teclado->setFixedSize(teclado->sizeHint());
        l->addWidget(teclado, 0, Qt::AlignHCenter);
        l->addStretch();
        QObject::connect(teclado, &xcKeyboard::KeyPress, ventana, [anotar, escrito](const QString& k) {
            anotar(QStringLiteral("xcKeyboard.KeyPress(\"%1\")").arg(k));
            // "BS" removes the last character and "CR" empties the box; any other key text is
            // appended as it comes. chopped() must not be given more than the length, so qMin
            // turns the 1 into 0 on an empty box: "abc" becomes "ab", and "" stays "".
            if (k == QLatin1String("BS"))
                escrito->setText(escrito->text().chopped(qMin<qsizetype>(1, escrito->text().size())));
            else if (k == QLatin1String("CR"))
                escrito->clear();
            else
                escrito->setText(escrito->text() + k);
        });
        lTeclados->addWidget(g, 1);
    }
    pestanas->addTab(teclados, QStringLiteral("Teclados"));

    // ---- Varios ----
    auto* varios = new QWidget;
    auto* lVarios = new QGridLayout(varios);
    {
        auto* g = Grupo(QStringLiteral("CtlReloj y CltAviso"), varios);
        auto* l = new QVBoxLayout(g);
        auto* reloj = new CtlReloj(g);
        reloj->setFixedSize(reloj->sizeHint());
        l->addWidget(reloj);
        // The clock is toggled before its state is read, so the message gives the new state: the
        // first click on the running clock reports "detenido".
        QObject::connect(reloj, &CtlReloj::ClickPersonal, ventana, [anotar, reloj] {
            reloj->CambiarEstado();
            anotar(QStringLiteral("CtlReloj.ClickPersonal: estado = %1").arg(reloj->estado() ? "corriendo" : "detenido"));
        });
        auto* aviso = new CltAviso(g);
        aviso->setCaption(QStringLiteral("Seleccione los productos de la mesa  Mesa 15 y luego seleccione la mesa destino"));
        aviso->setMinimumWidth(520);
        l->addWidget(aviso);
        QObject::connect(aviso, &CltAviso::Hide, ventana, [anotar] { anotar(QStringLiteral("CltAviso.Hide")); });
        l->addStretch();
        lVarios->addWidget(g, 0, 0);
    }
    {
        auto* g = Grupo(QStringLiteral("clasBackGround (margen 32)"), varios);
        auto* l = new QHBoxLayout(g);
        const QPixmap paisaje(QStringLiteral(":/controles/galeria/paisaje.png"));
        auto* caja = new QLabel(g);
        caja->setObjectName(QStringLiteral("pinturaCaja"));
        caja->setFixedSize(200, 200);
        caja->setStyleSheet(QStringLiteral("QLabel { border: 1px dashed #8a97a5; }"));
        auto* ancha = new QLabel(g);
        ancha->setObjectName(QStringLiteral("pinturaAncha"));
        ancha->setFixedSize(300, 200);
        ancha->setStyleSheet(QStringLiteral("QLabel { border: 1px dashed #8a97a5; }"));
        l->addWidget(caja);
        l->addWidget(ancha);
        // The picture is captured by value because the local variable is gone when the timer
        // fires. One painter serves both labels: the image is set once, and only the target and
        // the margin change, from 32 for the square label to 0 for the wide one.
        QTimer::singleShot(0, caja, [caja, ancha, paisaje] {
            clasBackGround pintor;
            pintor.setForm(caja);
            pintor.setImagen(paisaje);
            pintor.setScaleMargin(32);
            pintor.Refresh();
            pintor.setForm(ancha);
            pintor.setScaleMargin(0);
            pintor.Refresh();
        });
        lVarios->addWidget(g, 0, 1);
    }
    {
        auto* g = Grupo(QStringLiteral("Diálogos"), varios);
        auto* l = new QGridLayout(g);
        // Captures by reference, which is sound only because it is called within this block. The
        // action it receives lives on in the connection, so actions must capture by value, as
        // those below do with anotar.
        auto boton = [&](const QString& texto, int fila, int columna, std::function<void()> accion) {
            auto* b = new QPushButton(texto, g);
            b->setMinimumSize(220, 56);
            b->setFont(QFont(QStringLiteral("Arial"), 11));
            l->addWidget(b, fila, columna);
            QObject::connect(b, &QPushButton::clicked, ventana, std::move(accion));
        };
        boton(QStringLiteral("Pregunta"), 0, 0, [anotar] {
            // The log line is written only after the call has returned, since it needs the answer.
            const bool si = ModuleMsg::MsgPregunta(QStringLiteral("¿Desea cerrar la cuenta de la mesa 15?"));
            anotar(QStringLiteral("MsgPregunta = %1").arg(si ? "Sí" : "No"));
        });
        boton(QStringLiteral("Alerta"), 0, 1, [anotar] {
            ModuleMsg::MsgAlerta(QStringLiteral("La cantidad trasladada de Limonada de coco no es consistente"));
            anotar(QStringLiteral("MsgAlerta cerrada"));
        });
        boton(QStringLiteral("Información (se cierra sola)"), 0, 2, [anotar] {
            ModuleMsg::MsgInformacion(QStringLiteral("Registro Correcto"));
            anotar(QStringLiteral("MsgInformacion cerrada"));
        });
        boton(QStringLiteral("Número (límite 10)"), 1, 0, [anotar] {
            bool cancelado = false;
            // The flag is logged beside the number because the number alone does not tell a
            // cancelled box from an accepted one: 4 gives "NumeroBox = 4", or "NumeroBox = 4
            // (cancelado)" when the flag is set.
            const double n = ModuleMsg::NumeroBox(QStringLiteral("Numero de personas"), QStringLiteral("Numero de personas"),
                                                  1, 0, 10, &cancelado);
            anotar(QStringLiteral("NumeroBox = %1%2").arg(n).arg(cancelado ? " (cancelado)" : ""));
        });
        boton(QStringLiteral("Teclado en pantalla"), 1, 1, [anotar] {
            // The dialog comes from instance() and is not created here, so it is not deleted here
            // either. Its text is read once exec() has returned.
            DialogTeclado* teclado = DialogTeclado::instance();
            teclado->exec();
            anotar(QStringLiteral("DialogTeclado: \"%1\"").arg(teclado->TxtTeclado->text()));
        });
        boton(QStringLiteral("Aviso breve"), 1, 2, [] {
            dlgCaption* aviso = dlgCaption::instance();
            aviso->lblText->setText(QStringLiteral("Pedido enviado a cocina"));
            aviso->exec();
        });
        // Spans both columns, below the two groups of row 0.
        lVarios->addWidget(g, 1, 0, 1, 2);
    }
    // Row 2 is empty and takes the spare height, keeping the groups at the top.
    lVarios->setRowStretch(2, 1);
    pestanas->addTab(varios, QStringLiteral("Varios"));
    // The calendar tab receives the same logging function, so its events can appear in the same
    // line.
    AgregarPestanaCalendario(pestanas, anotar);

    // The zero-delay timers set above fire only when control is back in the event loop. Calling
    // show() before that lets the matrices be laid out at the size the window really has.
    ventana->resize(1300, 720);
    return ventana;
}
