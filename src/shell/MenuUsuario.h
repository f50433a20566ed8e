#pragma once
// The main menu of a signed-in user: which buttons the menu and each group's sub-menu
// hold, in which order and with which picture (1 to 24 of the sign-in screen's image
// list), decided once at sign-in from the user's rights.
//
// Captions compare exactly (with case); they are the vocabulary the option dispatcher
// turns into actions.

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

class clsUsuario;

struct EntradaMenu {
    QString caption;
    qint16 imagen = 0;
    bool operator==(const EntradaMenu&) const = default;
};

// An ordered dictionary caption -> picture number; its order is the order of the buttons.
using DiccionarioMenu = QList<EntradaMenu>;

class MenuUsuario {
public:
    // Builds the menu of `usuario`. `modo` is the operating mode (3: stylist performance in
    // place of waiter performance). `totalVentas` gives the open day's sales; it is asked
    // only when the stock-count entry depends on it. Without it the day counts as having
    // sales, so only the right that allows a count after the first sale offers the entry.
    static MenuUsuario Construir(const clsUsuario& usuario, qint32 modo, const std::function<double()>& totalVentas);

    // The main menu.
    DiccionarioMenu OpcionesMenu;
    // The groups offered, keyed by the group's caption.
    QMap<QString, DiccionarioMenu> SubMenus;

    // Captions that are groups (they show a sub-menu instead of opening a screen).
    static const QStringList& Grupos();
    // Captions that open a screen of the system (every row of the menu tables that is
    // neither a group nor "Salir" nor "Asistencia").
    static const QStringList& Pantallas();
};
