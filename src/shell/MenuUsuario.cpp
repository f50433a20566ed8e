#include "MenuUsuario.h"

#include "data/session/clsUsuario.h"

#include <initializer_list>

namespace {

struct Reglas {
    const clsUsuario& u;
    bool E(const QString& entidad) const { return u.EntidadActiva(entidad); }
    bool F(const QString& funcion) const { return u.FuncionActiva(funcion); }
    bool AlgunaE(std::initializer_list<const char*> nombres) const
    {
        for (const char* n : nombres)
            if (E(QString::fromUtf8(n)))
                return true;
        return false;
    }
    bool AlgunaF(std::initializer_list<const char*> nombres) const
    {
        for (const char* n : nombres)
            if (F(QString::fromUtf8(n)))
                return true;
        return false;
    }
};

void Agregar(DiccionarioMenu& d, bool condicion, const char* caption, qint16 imagen)
{
    if (condicion)
        d.append({QString::fromUtf8(caption), imagen});
}

}  // namespace

MenuUsuario MenuUsuario::Construir(const clsUsuario& usuario, qint32 modo, const std::function<double()>& totalVentas)
{
    const Reglas r{usuario};
    MenuUsuario m;

    // ---- main menu, and each group offered with its sub-menu ----
    Agregar(m.OpcionesMenu, r.AlgunaE({"Comandas", "Domicilios"}), "Vender", 20);
    Agregar(m.OpcionesMenu, r.E(QStringLiteral("Compras y Gastos")), "Comprar", 6);

    if (r.AlgunaE({"Caja", "Egresos", "Entrega Efectivo"})) {
        Agregar(m.OpcionesMenu, true, "Caja", 4);
        DiccionarioMenu caja;
        Agregar(caja, r.E(QStringLiteral("Caja")), "Movimiento de Caja", 4);
        Agregar(caja, r.E(QStringLiteral("Entrega Efectivo")), "Traslado de Efectivo", 4);
        m.SubMenus.insert(QStringLiteral("Caja"), caja);
    }

    if (r.AlgunaE({"Inventarios", "Productos", "Recetas"})) {
        Agregar(m.OpcionesMenu, true, "Bodega", 23);
        DiccionarioMenu bodega;
        Agregar(bodega, r.E(QStringLiteral("Productos")), "Productos", 23);
        Agregar(bodega, r.E(QStringLiteral("Inventarios")), "Inventarios", 12);
        m.SubMenus.insert(QStringLiteral("Bodega"), bodega);

        DiccionarioMenu inventarios;
        const bool despuesPrimeraVenta = r.F(QStringLiteral("Registrar Saldo despues de la primera venta"));
        const bool saldo = r.F(QStringLiteral("Registrar Saldo Insumos")) &&
                           (despuesPrimeraVenta || (totalVentas && totalVentas() == 0));
        Agregar(inventarios, saldo, "Registrar Saldo", 12);
        Agregar(inventarios, r.F(QStringLiteral("Registrar Remisiones")), "Remisiones", 12);
        Agregar(inventarios, r.F(QStringLiteral("Trasladar Productos Insumos")), "Trasladar Productos", 12);
        Agregar(inventarios, r.F(QStringLiteral("Registrar Produccion")), "Registrar Produccion", 12);
        m.SubMenus.insert(QStringLiteral("Inventarios"), inventarios);
    }

    if (r.E(QStringLiteral("Cuentas por Pagar"))) {
        Agregar(m.OpcionesMenu, true, "Creditos", 7);
        DiccionarioMenu creditos;
        const bool consultar = r.F(QStringLiteral("Consultar Cuentas por Pagar"));
        Agregar(creditos, true, "Lista de Creditos", 12);
        Agregar(creditos, consultar, "Ventas a Credito", 7);
        Agregar(creditos, consultar, "Abono Pre-Pago", 7);
        Agregar(creditos, consultar, "Compras a Credito", 7);
        Agregar(creditos, consultar, "Historico Cuentas Cerradas", 7);
        m.SubMenus.insert(QStringLiteral("Creditos"), creditos);
    }

    Agregar(m.OpcionesMenu, r.E(QStringLiteral("Reservas")), "Reservas", 11);

    if (r.E(QStringLiteral("Estadisticas"))) {
        Agregar(m.OpcionesMenu, true, "Estadisticas", 10);
        DiccionarioMenu estadisticas;
        Agregar(estadisticas,
                r.AlgunaF({"Resumen de Ventas", "Rendimiento Mesero", "Ventas por medio de Pago",
                           "Movimiento Mensual Productos Cantidad", "Movimiento Mensual Productos Valor", "Cortesias",
                           "Costo de Venta", "Historico de Facturas"}),
                "Estadistica de Ventas", 10);
        Agregar(estadisticas,
                r.F(QStringLiteral("Consultar Inconsistencias")) || r.E(QStringLiteral("Saldos")) ||
                    r.F(QStringLiteral("Consultar Movimiento")) || r.F(QStringLiteral("Consultar Consumo")) ||
                    r.F(QStringLiteral("Consultar Costos")) || r.F(QStringLiteral("Consultar Kardex")) ||
                    r.E(QStringLiteral("Compras y Gastos")),
                "Estadistica de Inventarios", 23);
        Agregar(estadisticas, r.E(QStringLiteral("Correcciones")), "Auditoria", 10);
        Agregar(estadisticas, r.F(QStringLiteral("Consultar Asistencia")), "Asistencia", 21);
        m.SubMenus.insert(QStringLiteral("Estadisticas"), estadisticas);

        DiccionarioMenu ventas;
        const bool resumen = r.F(QStringLiteral("Resumen de Ventas"));
        const bool rendimiento = r.F(QStringLiteral("Rendimiento Mesero"));
        const bool historico = r.F(QStringLiteral("Historico de Facturas"));
        Agregar(ventas, resumen, "Resumen Ventas", 10);
        Agregar(ventas, resumen, "Tiempos de Servicio", 10);
        Agregar(ventas, rendimiento && modo == 3, "Rendimiento Estilista", 10);
        Agregar(ventas, rendimiento && modo != 3, "Rendimiento Mesero", 10);
        Agregar(ventas, r.F(QStringLiteral("Ventas por medio de Pago")), "Ventas", 10);
        Agregar(ventas, r.AlgunaF({"Movimiento Mensual Productos Cantidad", "Movimiento Mensual Productos Valor"}),
                "Movimiento Mensual", 10);
        Agregar(ventas, r.F(QStringLiteral("Cortesias")), "Cortesias", 10);
        Agregar(ventas, r.F(QStringLiteral("Costo de Venta")), "Costo de Venta", 10);
        Agregar(ventas, historico, "Historico de Facturas", 10);
        Agregar(ventas, historico, "Relacion de Facturas", 10);
        Agregar(ventas, historico, "Relacion para exportación", 10);
        m.SubMenus.insert(QStringLiteral("Estadistica de Ventas"), ventas);

        DiccionarioMenu inventarios;
        Agregar(inventarios, r.F(QStringLiteral("Consultar Inconsistencias")), "Inconsistencias de Inventario", 23);
        Agregar(inventarios, r.F(QStringLiteral("Consultar Saldo Insumos")), "Consultar Saldo", 23);
        Agregar(inventarios, r.F(QStringLiteral("Consultar Movimiento")), "Moviemiento inventario", 23);
        Agregar(inventarios, r.F(QStringLiteral("Registrar Remisiones")), "Lista de Remisiones", 23);
        Agregar(inventarios, r.F(QStringLiteral("Registrar Remisiones")), "Consultar Remisiones", 23);
        Agregar(inventarios, r.F(QStringLiteral("Consultar Costos")), "Consultar Costos", 23);
        Agregar(inventarios, r.F(QStringLiteral("Consultar Kardex")), "Kardex", 23);
        Agregar(inventarios, r.E(QStringLiteral("Compras y Gastos")), "Relación Insumo - Proveedor", 23);
        m.SubMenus.insert(QStringLiteral("Estadistica de Inventarios"), inventarios);
    }

    Agregar(m.OpcionesMenu, r.E(QStringLiteral("Contabilidad")), "Contabilidad", 24);
    Agregar(m.OpcionesMenu, true, "Mi Asistencia", 21);
    Agregar(m.OpcionesMenu, true, "Configuracion", 8);
    Agregar(m.OpcionesMenu, true, "Salir", 22);

    DiccionarioMenu configuracion;
    Agregar(configuracion, r.F(QStringLiteral("Modificar Empleados")), "Usuarios", 19);
    Agregar(configuracion, r.F(QStringLiteral("Modificar Configuracion")), "Configuracion General", 8);
    Agregar(configuracion, r.AlgunaF({"Modificar Egresos", "Registrar Egresos", "Eliminar Egresos"}),
            "Registro y Modificacion de Egresos", 4);
    Agregar(configuracion, r.F(QStringLiteral("Modificar Accesos")), "Configurar Accesos", 19);
    Agregar(configuracion, r.F(QStringLiteral("Modificar Mesas")), "Mapa de Mesas", 14);
    Agregar(configuracion, r.E(QStringLiteral("Proveedores")), "Información proveedores", 15);
    Agregar(configuracion, r.E(QStringLiteral("Clientes")), "Información Clientes", 5);
    Agregar(configuracion, true, "Cambio de Contraseña", 9);
    m.SubMenus.insert(QStringLiteral("Configuracion"), configuracion);

    return m;
}

const QStringList& MenuUsuario::Grupos()
{
    static const QStringList grupos{
        QStringLiteral("Caja"),          QStringLiteral("Bodega"),
        QStringLiteral("Inventarios"),   QStringLiteral("Creditos"),
        QStringLiteral("Estadisticas"),  QStringLiteral("Estadistica de Ventas"),
        QStringLiteral("Estadistica de Inventarios"), QStringLiteral("Configuracion")};
    return grupos;
}

const QStringList& MenuUsuario::Pantallas()
{
    static const QStringList pantallas = [] {
        QStringList l;
        for (const char* c :
             {"Vender", "Comprar", "Reservas", "Contabilidad", "Mi Asistencia", "Movimiento de Caja",
              "Traslado de Efectivo", "Productos", "Registrar Saldo", "Remisiones", "Trasladar Productos",
              "Registrar Produccion", "Lista de Creditos", "Ventas a Credito", "Abono Pre-Pago", "Compras a Credito",
              "Historico Cuentas Cerradas", "Auditoria", "Resumen Ventas", "Tiempos de Servicio",
              "Rendimiento Estilista", "Rendimiento Mesero", "Ventas", "Movimiento Mensual", "Cortesias",
              "Costo de Venta", "Historico de Facturas", "Relacion de Facturas", "Relacion para exportación",
              "Inconsistencias de Inventario", "Consultar Saldo", "Moviemiento inventario", "Lista de Remisiones",
              "Consultar Remisiones", "Consultar Costos", "Kardex", "Relación Insumo - Proveedor", "Usuarios", "Configuracion General",
              "Registro y Modificacion de Egresos", "Configurar Accesos", "Mapa de Mesas",
              "Información proveedores", "Información Clientes", "Cambio de Contraseña"})
            l << QString::fromUtf8(c);
        return l;
    }();
    return pantallas;
}
