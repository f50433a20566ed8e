#pragma once
// What the order store takes from subsystems built on top of it: the audit log, the
// supply master and the stock-movement store. Each owner fills its slot when it is
// linked into the program (DAO_Correcciones::RegistrarServicios,
// DAO_MovInv::RegistrarServicios, called once at start-up), so the order store never
// includes them. A slot left empty means the owner is missing: the members that need it
// raise an error instead of skipping the write.

#include <QList>
#include <QString>
#include <functional>

namespace ServiciosComandas {

// One row of the audit log written through DAO_Correcciones::registrar.
inline std::function<void(const QString& nombreProducto, const QString& concepto, const QString& estado,
                          double cantidad, const QString& idFactura, const QString& idMesa)>
    registrarCorreccion;

// The fields of a supply the side-item store reads (DAO_Inventar::getInsumo without the
// extended data). A code that is not stored gives an empty name and zero costs.
struct InsumoBasico {
    QString Codigo;
    QString Nombre;
    double Costo = 0;
    double CostoEstimado = 0;
    qint32 Inventario = 0;  // count group, 0 = none
    QString Categoria;
};
inline std::function<InsumoBasico(const QString& codigo)> getInsumo;

// One stock movement stored through DAO_MovInv::RegistrarMovimiento with an empty date
// (the business date); every other field of the movement empty or zero.
struct MovimientoBasico {
    qint32 Codigo = 0;
    QString Nombre;
    QString Concepto;
    double Cantidad = 0;
    QString Detalle;
    QString Usuario;
};
inline std::function<void(const MovimientoBasico& movimiento, double item)> registrarMovimiento;

// The fixed recipe of a stock item, one element per ingredient (code, name, quantity per
// unit); an item without a fixed recipe gives one element holding its own code.
struct IngredienteReceta {
    QString Codigo;
    QString Nombre;
    double cantidad = 0;
};
inline std::function<QList<IngredienteReceta>(const QString& codigo)> getRecetaFija;

// Raises a clear error naming the missing service (used by the members above).
[[noreturn]] void FaltaServicio(const char* nombre);

}  // namespace ServiciosComandas
