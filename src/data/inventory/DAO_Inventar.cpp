/*
 * Keeps the supply table INSUMOS together with what hangs from it: the count groups in XX0100, the
 * category tree in PUAB, the recipe lines in RZS and the preparation register. The loads find a
 * row and pass it to cargar, which builds the TipoInsumo that a screen changes and gives back. The
 * writes that create, change or delete a supply run in one transaction and add outbox rows for the
 * server, with audit rows for creations and changes, so data and messages stand or fall together.
 * A row must exist when it is queued: inserts and updates queue after writing, deletes before.
 */
#include "DAO_Inventar.h"

#include "data/audit/DAO_Correcciones.h"
#include "foundation/DAO_Comunicaciones.h"
#include "foundation/RstADO.h"
#include "foundation/TablaCruzada.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "DAO_PUCAB.h"
#include "platform/vb/VB.h"

#include <algorithm>
#include <limits>

namespace {

// Count groups are XX0100 rows named with this word and a number, such as Inventario3. The word
// has ten characters, and the SQL (substr 1 to 10, then from 11) and mid(10) below rely on that
// length, so they must change together with it.
const QString kInventario = QStringLiteral("Inventario");

QVariant fechaNegocio()
{
    return QVariant(Utilidades::FechaTrabajoValor());
}

// A column that must hold a value: Null raises "Uso no válido de Null".
QVariant requerido(const Recordset& rs, const QString& campo)
{
    const QVariant v = rs.Fields(campo).Value();
    if (v.isNull())
        throw vb::Error(vb::ErrInvalidNull, vb::ErrorDescription(vb::ErrInvalidNull), QStringLiteral("DAO_Inventar"));
    return v;
}

// Stands in for a value that is not numeric, so that a blank quantity can count as 1 and a blank
// estimate as 0, as the caller chooses.
double numeroO(const QVariant& v, double otro)
{
    return vb::IsNumeric(v) ? vb::CDbl(v) : otro;
}

QString textoEntero(const QVariant& v)
{
    return QString::number(vb::CLng(v));
}

// Puts the row the recordset stands on in the outbox for the server. The writes here pass "A" for
// a row that was added or changed and "E" for one about to be deleted.
void encolar(Recordset& rs, const QString& funcion)
{
    DAO_Comunicaciones().setComunicacion(rs, DAO_Comunicaciones::TablaInsumos, funcion, DAO_Comunicaciones::kServidor);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Count groups and the category tree
// ---------------------------------------------------------------------------------

QStringList DAO_Inventar::ListaTipos()
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Descripcion FROM XX0100 WHERE substr(Nombre, 1, 10) = ? AND isnumeric(substr(Nombre, 11)) = 1 "
                       "AND NOT Descripcion = '' ORDER BY CAST(substr(Nombre, 11) AS INTEGER)"),
        {kInventario});
    // The list opens with an empty entry, so the real groups start at index 1. The query sorts the
    // numbers as integers, which puts group 10 after group 9 and not after group 1.
    QStringList lista{QString()};
    while (!rs.Eof()) {
        lista << RstADO::Texto(rs, QStringLiteral("Descripcion"));
        rs.MoveNext();
    }
    return lista;
}

// Finds the number of a count group by its description, compared in capitals, and creates the
// group when there is none. A plain lookup can therefore write a row. With groups 1, 2 and 5
// stored, an unknown name becomes Inventario6: numbering goes on from the highest and does not
// fill gaps.
qint16 DAO_Inventar::getCodigoInvetario(const QString& nombre)
{
    const QString mayusculas = nombre.toUpper();
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Nombre FROM XX0100 WHERE substr(Nombre, 1, 10) = ? AND isnumeric(substr(Nombre, 11)) = 1 "
                       "AND upper(Descripcion) = ? ORDER BY Nombre"),
        {kInventario, mayusculas});
    if (!RstADO::RstFinDatos(rs))
        return qint16(vb::CLng(RstADO::Texto(rs, QStringLiteral("Nombre")).mid(10)));
    Recordset maximo = Conexion().Consultar(
        QStringLiteral("SELECT max(cint(substr(Nombre, 11))) AS inv FROM XX0100 WHERE substr(Nombre, 1, 10) = ? "
                       "AND isnumeric(substr(Nombre, 11)) = 1"),
        {kInventario});
    const QVariant inv = maximo.Eof() ? QVariant() : maximo.Fields(QStringLiteral("inv")).Value();
    // Without any group yet the numbering starts at 1.
    const qint16 nuevo = qint16((inv.isNull() ? 0 : vb::CLng(inv)) + 1);
    Conexion().Ejecutar(QStringLiteral("INSERT INTO XX0100 (Nombre, Descripcion) VALUES (?, ?)"),
                        {kInventario + QString::number(nuevo), mayusculas});
    return nuevo;
}

Recordset DAO_Inventar::getTablaCategorias()
{
    try {
        Recordset grupos = Conexion().Consultar(
            QStringLiteral("SELECT substr(Nombre, 11) AS n FROM XX0100 WHERE substr(Nombre, 1, 10) = ? "
                           "AND isnumeric(substr(Nombre, 11)) = 1 ORDER BY CAST(substr(Nombre, 11) AS INTEGER)"),
            {kInventario});
        // Group 0 is put in first because items without a group are read as 0 by the COALESCE
        // below; its column is titled NINGUNO.
        QStringList valores{QStringLiteral("0")};
        while (!grupos.Eof()) {
            const QString n = QString::number(vb::CLng(grupos.Fields(0).Value()));
            // Numbers are compared after conversion, so names ending in 1 and 01 give one column
            // and not two.
            if (!valores.contains(n))
                valores << n;
            grupos.MoveNext();
        }
        Recordset datos = Conexion().Consultar(
            QStringLiteral("SELECT Codigo, Nombre, COALESCE(Inventario, 0) AS Grupo, 'XXX' AS Marca "
                           "FROM INSUMOS ORDER BY Codigo"));
        // Turns one row per supply into a grid with a column per count group, where the XXX mark
        // stands under the group the supply belongs to.
        return TablaCruzada::Pivotar(
            datos, {{QStringLiteral("Codigo"), QStringLiteral("CODIGO")}, {QStringLiteral("Nombre"), QStringLiteral("NOMBRE")}},
            QStringLiteral("Grupo"), QStringLiteral("Marca"), valores,
            [](const QString& v) { return v == QLatin1String("0") ? QStringLiteral("NINGUNO") : v; });
    } catch (const vb::Error& e) {
        // A failure is shown to the user here and does not travel further; the caller gets a
        // default-built recordset.
        Utilidades::MostrarMensajePlataforma(QStringLiteral("Error %1 (%2) in procedure getTablaCategorias of Módulo de clase DAO_Inventar")
                                                 .arg(e.Number())
                                                 .arg(e.Description()));
        return Recordset();
    }
}

Recordset DAO_Inventar::listaCategorias(const QString& CodigoPadre)
{
    // Gives the next level below a parent. The level is the shortest code length in the whole
    // table that exceeds the parent's, so with lengths 1, 2 and 4 stored, parent "11" lists its
    // codes of four characters. An empty parent matches every prefix and starts above length 1,
    // which gives the codes of two characters.
    const int nivel = CodigoPadre.isEmpty() ? 1 : int(CodigoPadre.size());
    return Conexion().Consultar(
        QStringLiteral("SELECT * FROM PUAB WHERE substr(Codigo, 1, ?) = ? AND length(Nombre) > 0 "
                       "AND length(Codigo) = (SELECT min(length(Codigo)) FROM PUAB WHERE length(Codigo) > ?) "
                       "ORDER BY Codigo"),
        {int(CodigoPadre.size()), CodigoPadre, nivel});
}

// ---------------------------------------------------------------------------------
// Supply loads
// ---------------------------------------------------------------------------------

TipoInsumo DAO_Inventar::cargar(Recordset& rs, bool completo, const QString& codigoPedido)
{
    TipoInsumo r;
    // Two forms of the code are kept: guardado is the text as stored, used for the parent, the
    // category prefix and the global, while r.Codigo has gone through a number and back.
    const QString guardado = rs.Fields(QStringLiteral("Codigo")).toString();
    r.Codigo = textoEntero(rs.Fields(QStringLiteral("Codigo")).Value());
    r.Nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
    r.tipo = RstADO::Texto(rs, QStringLiteral("tipo"));
    r.medida = RstADO::Texto(rs, QStringLiteral("medida"));
    r.cantidad = numeroO(rs.Fields(QStringLiteral("cantidad")).Value(), 1);
    // Columns read through requerido stop the load with an error when they are Null, whereas the
    // others fall back to a default. A supply with a Null Categoria, EsProducto, UInvC or Costo
    // cannot be loaded.
    r.Categoria = vb::CStr(requerido(rs, QStringLiteral("Categoria")));
    r.Inventario = qint16(RstADO::Entero(rs, QStringLiteral("Inventario")));
    r.Stock = RstADO::Numero(rs, QStringLiteral("Stock"));
    r.StockMx = RstADO::Numero(rs, QStringLiteral("StockMx"));
    r.EsProducto = vb::CBool(requerido(rs, QStringLiteral("EsProducto")));
    r.CodigoPuab = guardado.left(4);
    const QString padre = RstADO::Texto(rs, QStringLiteral("Padre"));
    // An item without a parent counts as its own parent, which is the test setModificarInsumo uses
    // before it carries changes to presentations.
    r.Padre = padre.isEmpty() ? guardado : padre;
    r.UInvC = vb::CDbl(requerido(rs, QStringLiteral("UInvC")));
    const QVariant uinvf = rs.Fields(QStringLiteral("UInvF")).Value();
    // Without a valid last count date, 1 January of the current calendar year is used; this comes
    // from the system clock and not from the business date.
    r.UInvF = vb::IsDate(uinvf) ? Utilidades::FechaValor(uinvf) : QDate(QDate::currentDate().year(), 1, 1);
    r.CostoEstimado = numeroO(rs.Fields(QStringLiteral("CostoEstimado")).Value(), 0);
    r.Costo = vb::CDbl(requerido(rs, QStringLiteral("Costo")));
    // Kept so that a load, a change and a write give these columns back unchanged.
    r.Standar = RstADO::Texto(rs, QStringLiteral("Standar"));
    r.TipoCosto = RstADO::Texto(rs, QStringLiteral("Tipo costo"));
    r.Empaque = RstADO::Texto(rs, QStringLiteral("Empaque"));
    // Every load also changes this global, so after loading a second supply it names that one.
    gCodigoInsumo = guardado;

    if (!completo) {
        // A short load still leaves one blank element in each list, so reading the first is valid.
        // The blank name is what tells setModificarInsumo that there are no presentations to
        // carry.
        r.SubInsumos = {TipoSubInsumo{}};
        r.Relaciones = {TipoLineaReceta{}};
        return r;
    }
    const QString categoria = DAO_PUCAB().getCodigoPadre(r.Codigo);
    // The category arrives as code and name joined by " | ", three characters, hence the skip of
    // 3. Without the separator, the first four characters of the stored code remain as CodigoPuab.
    const qsizetype corte = categoria.indexOf(QStringLiteral(" | "));
    if (corte >= 0) {
        r.CodigoPuab = categoria.left(corte);
        r.NombrePuab = categoria.mid(corte + 3);
    }
    Recordset hijos = Conexion().Consultar(
        QStringLiteral("SELECT * FROM INSUMOS WHERE Padre = ? AND Codigo <> ? ORDER BY Codigo"), {codigoPedido, codigoPedido});
    while (!hijos.Eof()) {
        // The query leaves out the code as it was asked for; this check also leaves out the item
        // when that text differs from its normalised code, such as one with leading zeros.
        if (hijos.Fields(QStringLiteral("Codigo")).toString() != r.Codigo) {
            TipoSubInsumo s;
            s.Nombre = vb::CStr(requerido(hijos, QStringLiteral("Nombre")));
            s.Codigo = vb::CStr(requerido(hijos, QStringLiteral("Codigo")));
            s.medida = RstADO::Texto(hijos, QStringLiteral("medida"));
            const QVariant cantidad = hijos.Fields(QStringLiteral("cantidad")).Value();
            s.cantidad = vb::IsNumeric(cantidad) ? vb::CStr(cantidad) : QStringLiteral("1");
            s.Categoria = vb::CStr(requerido(hijos, QStringLiteral("Categoria")));
            s.Inventario = qint16(vb::CLng(requerido(hijos, QStringLiteral("Inventario"))));
            s.Padre = RstADO::Texto(hijos, QStringLiteral("Padre"));
            s.tipo = RstADO::Texto(hijos, QStringLiteral("tipo"));
            r.SubInsumos << s;
        }
        hijos.MoveNext();
    }
    if (r.SubInsumos.isEmpty())
        r.SubInsumos << TipoSubInsumo{};

    // These are the lines where this supply is the ingredient, so each names a product that uses
    // it. The insumo side is filled from the object already loaded and not from the line.
    Recordset relaciones = Conexion().Consultar(
        QStringLiteral("SELECT * FROM RZS WHERE IdInsumo = ? AND tipo = 'RELACION'"), {codigoPedido});
    while (!relaciones.Eof()) {
        TipoLineaReceta l;
        l.producto = vb::CStr(requerido(relaciones, QStringLiteral("producto")));
        l.IdProducto = vb::CLng(requerido(relaciones, QStringLiteral("IdProducto")));
        l.insumo = r.Nombre;
        l.IdInsumo = vb::CLng(r.Codigo);
        l.cantidad = numeroO(relaciones.Fields(QStringLiteral("cantidad")).Value(), 1);
        r.Relaciones << l;
        relaciones.MoveNext();
    }
    if (r.Relaciones.isEmpty())
        r.Relaciones << TipoLineaReceta{};

    // Here the item is on the product side. One line of its own recipe is taken, with no order
    // asked for, and PrimeraLinea stays blank when it has none.
    Recordset primera = Conexion().Consultar(QStringLiteral("SELECT * FROM RZS WHERE IdProducto = ? LIMIT 1"), {r.Codigo});
    if (!RstADO::RstFinDatos(primera)) {
        r.PrimeraLinea.Codigo = vb::CStr(requerido(primera, QStringLiteral("IdInsumo")));
        r.PrimeraLinea.cantidad = vb::CStr(requerido(primera, QStringLiteral("cantidad")));
        r.PrimeraLinea.medida = vb::CStr(requerido(primera, QStringLiteral("medida")));
        r.PrimeraLinea.Nombre = vb::CStr(requerido(primera, QStringLiteral("insumo")));
    }
    return r;
}

TipoInsumo DAO_Inventar::getInsumo(const QString& codigo, bool completo)
{
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM INSUMOS AS I WHERE I.Codigo = ?"), {codigo});
    if (RstADO::RstFinDatos(rs))
        return TipoInsumo{};
    return cargar(rs, completo, codigo);
}

TipoInsumo DAO_Inventar::getInsumoNombre(QString& nombre, bool completo)
{
    // The caller's string is changed to capitals too, since it is passed by reference. When
    // several supplies share the name, the lowest in code order is loaded.
    nombre = nombre.toUpper();
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT * FROM INSUMOS AS I WHERE upper(I.Nombre) = ? ORDER BY I.Codigo"),
                                        {nombre});
    if (RstADO::RstFinDatos(rs))
        return TipoInsumo{};
    return cargar(rs, completo, rs.Fields(QStringLiteral("Codigo")).toString());
}

TipoInsumo DAO_Inventar::getSubInsumo(const QString& padre)
{
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT Codigo, Nombre, cantidad FROM INSUMOS WHERE Padre <> Codigo AND Padre = ? "
                       "ORDER BY Codigo LIMIT 1"),
        {padre});
    TipoInsumo r;
    // Without a presentation the parent stands in for it: its code comes back with quantity 1 and
    // an empty name, so a caller can tell the two cases apart by the name.
    if (RstADO::RstFinDatos(rs)) {
        r.Codigo = padre;
        r.cantidad = 1;
        return r;
    }
    r.Codigo = RstADO::Texto(rs, QStringLiteral("Codigo"));
    r.Nombre = RstADO::Texto(rs, QStringLiteral("Nombre"));
    r.cantidad = vb::CDbl(requerido(rs, QStringLiteral("cantidad")));
    return r;
}

Recordset DAO_Inventar::getInsumoRs(const QString& Codigo, bool padre)
{
    // With padre true the rows are those that name the code as parent, which includes the item
    // itself when it is its own parent.
    return Conexion().Consultar(padre ? QStringLiteral("SELECT * FROM INSUMOS AS I WHERE I.Padre = ? ORDER BY I.Codigo")
                                      : QStringLiteral("SELECT * FROM INSUMOS AS I WHERE I.Codigo = ?"),
                                {Codigo});
}

Recordset DAO_Inventar::getAllRs()
{
    // Codes of four characters or fewer are left out.
    return Conexion().Consultar(QStringLiteral("SELECT * FROM INSUMOS WHERE length(Codigo) > 4 ORDER BY Codigo"));
}

Recordset DAO_Inventar::getAllInsumosRs()
{
    return Conexion().Consultar(
        QStringLiteral("SELECT * FROM INSUMOS WHERE Padre = '' AND length(Codigo) > 4 ORDER BY Codigo"));
}

bool DAO_Inventar::getUsoHoy(const QString& CodigoAB)
{
    // One row from any of the five sources is enough. Only movinv is limited to the business date
    // and only PRODUCCION to open orders; the other three tables count whatever their rows' date.
    // The values are bound by position, so the date must stay fifth.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT CodigoAB FROM COMANCYG WHERE CodigoAB = ? "
                       "UNION SELECT CodigoAB FROM COMANDAS WHERE CodigoAB = ? "
                       "UNION SELECT Codigo FROM movinvhoy WHERE Codigo = ? "
                       "UNION SELECT Codigo FROM movinv WHERE Codigo = ? AND Fecha = ? "
                       "UNION SELECT IdProducto FROM PRODUCCION WHERE IdProducto = ? AND Estado = 'Abierto'"),
        {CodigoAB, CodigoAB, CodigoAB, CodigoAB, fechaNegocio(), CodigoAB});
    return !RstADO::RstFinDatos(rs);
}

// ---------------------------------------------------------------------------------
// Supply writes
// ---------------------------------------------------------------------------------

qint64 DAO_Inventar::CodigoEntero(const QString& codigo)
{
    const QString texto = vb::Trim(codigo);
    if (texto.isEmpty())
        throw vb::Error(vb::ErrTypeMismatch,
                        QStringLiteral("Falta el código: los códigos de insumos y productos son números enteros."),
                        QStringLiteral("DAO_Inventar"));
    qint64 valor = 0;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            throw vb::Error(vb::ErrTypeMismatch,
                            QStringLiteral("El código \"%1\" no es un número entero: los códigos de insumos y "
                                           "productos son solo dígitos.")
                                .arg(codigo),
                            QStringLiteral("DAO_Inventar"));
        const int digito = c.unicode() - u'0';
        // Tested before multiplying, because a signed overflow has no defined result. The largest
        // value ends in 807: with 922337203685477580 read so far, a 7 still fits and an 8 is
        // refused.
        if (valor > (std::numeric_limits<qint64>::max() - digito) / 10)
            throw vb::Error(vb::ErrOverflow,
                            QStringLiteral("El código %1 es demasiado grande para ser un código.").arg(texto),
                            QStringLiteral("DAO_Inventar"));
        valor = valor * 10 + digito;
    }
    return valor;
}

void DAO_Inventar::ValidarCodigo(qint64 codigo)
{
    // CodigoEntero accepts anything that fits 64 bits, so this narrower limit has to be checked
    // separately before a code is stored.
    if (codigo > kCodigoMaximo)
        throw vb::Error(vb::ErrOverflow,
                        QStringLiteral("El código %1 pasa del mayor código posible (2.147.483.647): use una "
                                       "categoría más corta o menos dígitos en la numeración de códigos.")
                            .arg(codigo),
                        QStringLiteral("DAO_Inventar"));
}

qint64 DAO_Inventar::NuevoCodigo(const QString& prefijo)
{
    CodigoEntero(prefijo);  // a prefix with letters can never start a code
    // The prefix's own row is excluded, so a category stored under the bare prefix does not count
    // as its highest item.
    Recordset rs = Conexion().Consultar(
        QStringLiteral("SELECT MAX(Codigo) AS COD FROM INSUMOS WHERE substr(Codigo, 1, ?) = ? AND NOT Codigo = ?"),
        {int(prefijo.size()), prefijo, prefijo});
    if (!RstADO::RstFinDatos(rs) && !rs.Fields(QStringLiteral("COD")).IsNull()) {
        const qint64 mayor = CodigoEntero(rs.Fields(QStringLiteral("COD")).toString());
        if (mayor == std::numeric_limits<qint64>::max())
            throw vb::Error(vb::ErrOverflow,
                            QStringLiteral("El código %1 es demasiado grande para ser un código.").arg(mayor),
                            QStringLiteral("DAO_Inventar"));
        return mayor + 1;
    }
    // The first code under a prefix is padded to the configured number of digits, at least one:
    // prefix 1101 with three digits gives 1101001. Later codes are the highest plus 1, whatever
    // the setting is by then.
    const int digitos = std::max<int>(1, gDigitosCodigoInv);
    return CodigoEntero(prefijo + QString(digitos - 1, QLatin1Char('0')) + QLatin1Char('1'));
}

qint64 DAO_Inventar::setNuevoInsumo(const TipoInsumo& insumo)
{
    return EnTransaccion(Conexion(), [&] {
        // The code is settled, and refused when it cannot be one, before anything is written.
        qint64 codigo;
        // An empty code or "0" asks for a new one under the first four characters of CodigoPuab;
        // any other code is used as given, after the digit check.
        if (insumo.Codigo != QLatin1String("0") && !insumo.Codigo.isEmpty())
            codigo = CodigoEntero(insumo.Codigo);
        else
            codigo = NuevoCodigo(QString::number(CodigoEntero(insumo.CodigoPuab.left(4))));
        ValidarCodigo(codigo);
        const QString texto = QString::number(codigo);
        const QString nombre = insumo.Nombre.toUpper();
        // A new supply starts with type PEPS, whatever the object's tipo says, and with cost and
        // last count at 0. A quantity of zero or less is stored as 1, and an empty parent becomes
        // the item's own code.
        Conexion().Ejecutar(
            QStringLiteral("INSERT INTO INSUMOS (Codigo, Nombre, tipo, Inventario, medida, cantidad, Stock, StockMx, "
                           "Standar, \"Tipo costo\", Empaque, lProduccion, Categoria, Padre, EsProducto, UInvF, UInvC, "
                           "Costo, CostoEstimado) VALUES (?, ?, 'PEPS', ?, ?, ?, ?, ?, 'Standar de Calidad', ?, "
                           "'Ninguno', 'Ninguno', ?, ?, ?, ?, 0, 0, ?)"),
            {texto, Utilidades::Recortar(nombre, 200), insumo.Inventario, insumo.medida,
             insumo.cantidad > 0 ? insumo.cantidad : 1.0, insumo.Stock, insumo.StockMx, insumo.TipoCosto, insumo.Categoria,
             insumo.Padre.isEmpty() ? texto : insumo.Padre, insumo.EsProducto, QDate(2001, 1, 1), insumo.CostoEstimado});
        Recordset nuevo = getInsumoRs(texto, false);
        // Movements left under the same code by an earlier item are removed, so the new supply
        // does not inherit them.
        Conexion().Ejecutar(QStringLiteral("DELETE FROM movinv WHERE Codigo = ?"), {texto});
        DAO_Correcciones().registrar(texto + QStringLiteral(" - ") + nombre, QStringLiteral("Nuevo Inusmo"),
                                     QStringLiteral("Insumos"), 1, QStringLiteral("0"), QStringLiteral("0"));
        encolar(nuevo, QStringLiteral("A"));
        RegistrarPreparacion(texto);
        return codigo;
    });
}

bool DAO_Inventar::setModificarInsumo(const TipoInsumo& insumo, bool arrastrar)
{
    EnTransaccion(Conexion(), [&] {
        // This return only leaves the lambda. For a code without a row nothing is written or
        // queued, and the method still answers true; failures reach the caller as exceptions.
        if (RstADO::RstFinDatos(getInsumoRs(insumo.Codigo, false)))
            return;
        Conexion().Ejecutar(
            QStringLiteral("UPDATE INSUMOS SET Nombre = ?, tipo = ?, Inventario = ?, medida = ?, cantidad = ?, Stock = ?, "
                           "StockMx = ?, Costo = ?, \"Tipo costo\" = ?, Empaque = 'Ninguno', Standar = ?, Categoria = ?, "
                           "EsProducto = ?, UInvC = ?, UInvF = ?, CostoEstimado = ?, Padre = ? WHERE Codigo = ?"),
            {insumo.Nombre.toUpper(), insumo.tipo, insumo.Inventario, insumo.medida, insumo.cantidad, insumo.Stock,
             insumo.StockMx, insumo.Costo, insumo.TipoCosto, insumo.Standar, insumo.Categoria, insumo.EsProducto,
             insumo.UInvC, insumo.UInvF.isValid() ? insumo.UInvF : QDate(2001, 1, 1), insumo.CostoEstimado,
             insumo.Padre, insumo.Codigo});
        RegistrarPreparacion(insumo.Codigo);
        DAO_Correcciones().registrar(insumo.Codigo + QStringLiteral(" - ") + insumo.Nombre,
                                     QStringLiteral("Modificacion Inusmo"), QStringLiteral("Insumos"), 1,
                                     QStringLiteral("0"), QStringLiteral("0"));
        Recordset cambiado = getInsumoRs(insumo.Codigo, false);
        encolar(cambiado, QStringLiteral("A"));

        // Presentations are carried only when asked for, from an item that is its own parent, and
        // when the list holds more than the blank filler that cargar leaves.
        if (!(arrastrar && insumo.Padre == insumo.Codigo && !insumo.SubInsumos.isEmpty() &&
              !insumo.SubInsumos.first().Nombre.isEmpty()))
            return;
        for (const TipoSubInsumo& s : insumo.SubInsumos) {
            TipoInsumo p;
            p.Codigo = s.Codigo;
            p.Nombre = s.Nombre;
            p.Inventario = s.Inventario;
            p.tipo = s.tipo;
            p.Categoria = s.Categoria;
            p.Empaque = s.Empaque;
            p.medida = s.medida;
            p.Padre = s.Padre.isEmpty() ? insumo.Codigo : s.Padre;
            p.cantidad = vb::CDbl(s.cantidad);
            // A new presentation takes its code prefix from its parent: under parent 1101001,
            // setNuevoInsumo uses 1101.
            p.CodigoPuab = p.Padre;
            // An empty code marks a presentation added on screen. Both branches run inside this
            // transaction, so one that fails undoes the parent's change as well.
            if (p.Codigo.isEmpty())
                setNuevoInsumo(p);
            else
                modificarPresentacion(p);
        }
    });
    return true;
}

// A carried change writes into an existing presentation only what a presentation
// carries, so its stock limits, costs and last count stay as stored.
void DAO_Inventar::modificarPresentacion(const TipoInsumo& p)
{
    // A presentation whose row no longer exists is passed over, without an audit or outbox row.
    if (RstADO::RstFinDatos(getInsumoRs(p.Codigo, false)))
        return;
    Conexion().Ejecutar(QStringLiteral("UPDATE INSUMOS SET Nombre = ?, cantidad = ?, Inventario = ?, tipo = ?, "
                                       "Categoria = ?, Padre = ?, medida = ? WHERE Codigo = ?"),
                        {p.Nombre.toUpper(), p.cantidad, p.Inventario, p.tipo, p.Categoria, p.Padre, p.medida, p.Codigo});
    RegistrarPreparacion(p.Codigo);
    DAO_Correcciones().registrar(p.Codigo + QStringLiteral(" - ") + p.Nombre, QStringLiteral("Modificacion Inusmo"),
                                 QStringLiteral("Insumos"), 1, QStringLiteral("0"), QStringLiteral("0"));
    Recordset cambiado = getInsumoRs(p.Codigo, false);
    encolar(cambiado, QStringLiteral("A"));
}

bool DAO_Inventar::setUltimoInventario(const TipoInsumo& insumo)
{
    try {
        // True needs a row to have been updated. An unknown code and a database error both give
        // false, so the caller must look at the answer. An invalid date is stored as 1 January
        // 2012.
        const qint64 filas = Conexion().Ejecutar(
            QStringLiteral("UPDATE INSUMOS SET UInvC = ?, UInvF = ? WHERE Codigo = ?"),
            {insumo.UInvC, insumo.UInvF.isValid() ? insumo.UInvF : QDate(2012, 1, 1), insumo.Codigo});
        return filas > 0;
    } catch (const vb::Error&) {
        return false;
    }
}

void DAO_Inventar::setCostoUEPS(double costo, const QString& codigo)
{
    // Changes the Costo column alone and adds no audit or outbox row, unlike the full update.
    Conexion().Ejecutar(QStringLiteral("UPDATE INSUMOS SET Costo = ? WHERE Codigo = ?"), {costo, codigo});
}

void DAO_Inventar::EliminarInsumo(const QString& codigo)
{
    EnTransaccion(Conexion(), [&] {
        // Rows are queued while they still exist, since the outbox entry is made from the
        // recordset. An item that is its own parent is already among these rows.
        Recordset hijos = getInsumoRs(codigo, true);
        while (!hijos.Eof()) {
            encolar(hijos, QStringLiteral("E"));
            hijos.MoveNext();
        }
        Conexion().Ejecutar(QStringLiteral("DELETE FROM INSUMOS WHERE Padre = ?"), {codigo});
        // Read again after the first delete, so an item already removed with its children is not
        // queued twice. This pass serves an item that has another parent, such as a presentation
        // deleted alone.
        Recordset propio = getInsumoRs(codigo, false);
        if (!RstADO::RstFinDatos(propio))
            encolar(propio, QStringLiteral("E"));
        Conexion().Ejecutar(QStringLiteral("DELETE FROM INSUMOS WHERE Codigo = ?"), {codigo});
    });
}

// ---------------------------------------------------------------------------------
// Preparation register
// ---------------------------------------------------------------------------------

void DAO_Inventar::RegistrarPreparacion(const QString& codigo)
{
    // Looked up first so that repeated saves of one supply keep a single row.
    Recordset rs = Conexion().Consultar(QStringLiteral("SELECT Codigo FROM PREPARACIONES WHERE Codigo = ?"), {codigo});
    if (RstADO::RstFinDatos(rs))
        Conexion().Ejecutar(QStringLiteral("INSERT INTO PREPARACIONES (Codigo) VALUES (?)"), {codigo});
}

void DAO_Inventar::EliminarPreparacion(const QString& codigo)
{
    // Deleting a supply does not call this; a caller that wants the register entry gone has to do
    // so itself.
    Conexion().Ejecutar(QStringLiteral("DELETE FROM PREPARACIONES WHERE Codigo = ?"), {codigo});
}
