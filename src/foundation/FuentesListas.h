#pragma once
// The lists the foundation's fillers show that belong to subsystems built on top of it
// (catalogue, users, sales history). Each subsystem fills its slot from a registration
// function of its own library, which the program calls at start-up (and tests call
// directly), so the foundation never depends on those subsystems. A filler whose slot
// is empty raises vb::Error 91: the subsystem is not part of the program.

#include "platform/ado/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace FuentesListas {

// DAO_Productos::lista_negocio: element 0 empty, the preparation areas from 1.
inline std::function<QStringList()> listaNegocio;
// DAO_Productos::getCategorias(grupo): the categories from element 0; one empty element
// when there is none.
inline std::function<QStringList(const QString& grupo)> categorias;
// Dao_Pw::UsuariosFiltro(texto): rows "Nombre", "tipo".
inline std::function<ado::Recordset(const QString& texto)> usuariosFiltro;
// Dao_Pw::ListaTerceros(nombre, cargo): element 0 empty, the names from 1.
inline std::function<QStringList(const QString& nombre, const QString& cargo)> listaTerceros;
// DAO_Rvent::UnidadesVendidasProductoDia(fecha, negocio): units sold per product and hour.
inline std::function<ado::Recordset(const QVariant& fecha, const QString& negocio)> unidadesVendidasProductoDia;
// DAO_Rvent::getUnidadesCompradasMes(ano, mes, filtro): units bought per item and day.
inline std::function<ado::Recordset(const QVariant& ano, const QVariant& mes, const QString& filtro)>
    unidadesCompradasMes;
// A list of totals by name (element 0 not shown).
inline std::function<QStringList(const QString& nombre)> listaTotales;

}  // namespace FuentesListas
