#include "GaleriaCalendario.h"

#include "Almanaque.h"
#include "ControlPanelXP.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

void AgregarPestanaCalendario(QTabWidget* pestanas, const std::function<void(const QString&)>& anotar)
{
    auto* pagina = new QWidget;
    auto* l = new QHBoxLayout(pagina);

    auto* grupoCalendario = new QGroupBox(QStringLiteral("Almanaque"), pagina);
    auto* lc = new QVBoxLayout(grupoCalendario);
    auto* almanaque = new Almanaque(grupoCalendario);
    almanaque->setObjectName(QStringLiteral("almanaque"));
    lc->addWidget(almanaque, 0, Qt::AlignHCenter);
    lc->addStretch();
    l->addWidget(grupoCalendario);
    // As the reservations screen does: the days of the shown month that have bookings.
    auto reservas = [almanaque] {
        const QDate v = almanaque->Value();
        QStringList dias;
        for (int d : {3, 9, 14, 22, 27})
            dias << vb::Format(QDate(v.year(), v.month(), d), QStringLiteral("dd/mm/yyyy"));
        almanaque->ListSelect(dias);
    };
    QObject::connect(almanaque, &Almanaque::ChangeValue, almanaque, [anotar](QDate valor) {
        anotar(QStringLiteral("Almanaque.ChangeValue(%1)").arg(vb::Format(valor, QStringLiteral("dd/mm/yyyy"))));
    });
    QObject::connect(almanaque, &Almanaque::ChangeMonth, almanaque, [anotar, reservas] {
        reservas();
        anotar(QStringLiteral("Almanaque.ChangeMonth"));
    });
    QObject::connect(almanaque, &Almanaque::ChangeYear, almanaque, [anotar, reservas] {
        reservas();
        anotar(QStringLiteral("Almanaque.ChangeYear"));
    });
    almanaque->setValue(vb::Date());
    reservas();

    auto* grupoPaneles = new QGroupBox(QStringLiteral("ControlPanelXP (toque el botón redondo)"), pagina);
    auto* lp = new QVBoxLayout(grupoPaneles);
    struct Panel {
        const char* titulo;
        quint32 cabecera;
        quint32 texto;
        int brillo;
        bool abierto;
    };
    static const Panel kPaneles[] = {{"Datos del cliente", ui::RGB(16, 52, 110), ui::RGB(255, 255, 255), 2, true},
                                     {"Cuentas del periodo", ui::RGB(128, 128, 128), 0, 4, true},
                                     {"Observaciones", ui::RGB(96, 170, 120), 0, 3, false}};
    for (const Panel& p : kPaneles) {
        auto* panel = new ControlPanelXP(grupoPaneles);
        panel->setCaption(QString::fromUtf8(p.titulo));
        panel->setHeaderColor(p.cabecera);
        panel->setTextColor(p.texto);
        panel->setBrightness(p.brillo);
        panel->setBackColor(ui::RGB(250, 250, 250));
        panel->setMinimumWidth(ui::Px(6000));
        panel->setSizeHeight(1500);
        panel->setPanelOpen(p.abierto);
        auto* nombre = new QLabel(QStringLiteral("Nombre"), panel);
        nombre->move(12, 40);
        auto* caja = new QLineEdit(panel);
        caja->setGeometry(80, 36, 220, 26);
        caja->setPlaceholderText(QStringLiteral("Ana María Pérez"));
        QObject::connect(panel, &ControlPanelXP::Expand, panel, [anotar, panel](bool& abierto) {
            anotar(QStringLiteral("ControlPanelXP.Expand(%1): \"%2\"").arg(abierto ? "True" : "False", panel->Caption()));
        });
        lp->addWidget(panel);
    }
    lp->addStretch();
    l->addWidget(grupoPaneles, 1);
    pestanas->addTab(pagina, QStringLiteral("Calendario y panel"));
}
