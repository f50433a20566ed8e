#pragma once
// The inside of a row set, shared by Recordset (navigation, fields, edits) and Connection
// (which fills it from a statement and writes changes back). Not for other units.

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "Recordset.h"

struct sqlite3_stmt;

namespace ado {

// How a column's values are read and how assigned values are converted.
enum class ColKind : unsigned char {
    Any,       // no declared type: each value by its storage class
    Int,       // INTEGER/INT: int, qint64 when out of range
    Double,    // REAL/DOUBLE/FLOAT/NUMERIC/MONEY
    Bool,      // BOOLEAN/YESNO
    Date,      // DATE: QDate ("yyyy-MM-dd")
    DateTime,  // DATETIME/TIMESTAMP: QDateTime ("yyyy-MM-dd HH:mm:ss")
    Text,      // TEXT and TIME (times of day are kept as stored)
    Blob,
};

// A block of cells of a row set. Blocks of the standard size go back to a small pool
// when the row set is closed or dropped and serve the next result: memory freshly taken
// from the system costs a page fault per page, which dominates reading a large result.
// A block given back clears only the cells its rows reached: a one-row result does not
// walk the whole block.
class CellBlock {
public:
    static constexpr int kCells = 2048;
    explicit CellBlock(int cells);
    ~CellBlock();
    CellBlock(CellBlock&& o) noexcept : m_p(o.m_p), m_n(o.m_n), m_used(o.m_used) { o.m_p = nullptr; }
    CellBlock& operator=(CellBlock&&) = delete;
    CellBlock(const CellBlock&) = delete;
    QVariant* get() const { return m_p; }
    // The cells before `end` may hold values from now on.
    void use(int end) { m_used = std::max(m_used, end); }

private:
    QVariant* m_p;
    int m_n;
    int m_used = 0;
};

struct ColumnInfo {
    QString name;      // the name Fields() answers to first (qualified when duplicated)
    QString baseName;  // the engine's column name
    QString origin;    // column of the base table it comes from ("" = not writable)
    ColKind kind = ColKind::Any;
    DataType type = adVariant;
    int definedSize = 0;
    QMetaType nullType;  // type of the null value of this column
};

// Kind and ADO type of a declared column type ("INTEGER", "TEXT COLLATE NOCASE", ...).
ColKind kindOfDeclared(const QString& declared, DataType* type = nullptr, int* size = nullptr);
ColKind kindOfDataType(DataType type);
QMetaType metaTypeOf(ColKind kind);

struct RecordsetData {
    bool open = true;
    bool fabricated = false;
    bool fabricatedOpened = false;  // Open() was called on a fabricated row set
    LockType lock = adLockReadOnly;

    std::vector<ColumnInfo> cols;
    int ncols = 0;
    int nrows = 0;
    // The values, row-major, in blocks of a few thousand cells: a growing result is never
    // moved, and the blocks are reused from one result to the next. Whoever keeps the values
    // past the row set (RetenerValores) shares them: the row set then writes to a copy of
    // its own, and a closed or emptied row set lets go of them.
    struct Celdas {
        std::vector<CellBlock> blocks;
    };
    std::shared_ptr<Celdas> celdas = std::make_shared<Celdas>();
    int blockShift = 0;          // rows per block = 1 << blockShift
    std::vector<char> deleted;   // per row
    std::vector<qint64> rowids;  // per row, when the base table is addressed by rowid

    // the visible rows (after filter and sort) and the position among them
    std::vector<int> order;
    int pos = -1;                 // -1 = BOF, order.size() = EOF
    bool currentDeleted = false;  // the current row was deleted; pos is the next row
    int probeRow = -1;            // row seen by a filter predicate
    QString sort;
    std::function<bool(const Recordset&)> filter;

    // writing back
    std::weak_ptr<Connection> conn;
    QString baseTable;         // empty: not writable to the database
    std::vector<int> keyCols;  // primary key columns of the result
    bool keyByRowid = false;
    QString notUpdatableReason;

    // pending change of the current row
    EditMode edit = adEditNone;
    int editRow = -1;
    int posBeforeAdd = -1;
    std::vector<QVariant> original;
    std::vector<char> assigned;
    qint64 lastInsertId = 0;

    // long binary access
    int chunkRow = -1, chunkField = -1;
    qint64 chunkOffset = 0;
    int appendToRow = -1, appendToField = -1;

    void setColumnCount(int n)
    {
        ncols = n;
        blockShift = 0;
        while ((2 << blockShift) * std::max(n, 1) <= CellBlock::kCells) ++blockShift;
    }
    // Reading: the row's cells in place. Writing goes through writableCell, appendRow and
    // removeLastRow, which first make the values the row set's own.
    QVariant* rowData(int row) const
    {
        return celdas->blocks[size_t(row >> blockShift)].get() +
               size_t(row & ((1 << blockShift) - 1)) * size_t(ncols);
    }
    const QVariant& cell(int row, int col) const { return rowData(row)[col]; }
    QVariant& writableCell(int row, int col)
    {
        ownCells();
        return rowData(row)[col];
    }
    QVariant* appendRow()  // a row of invalid values at the end
    {
        ownCells();
        if (size_t(nrows >> blockShift) >= celdas->blocks.size()) celdas->blocks.emplace_back(ncols << blockShift);
        celdas->blocks[size_t(nrows >> blockShift)].use(((nrows & ((1 << blockShift) - 1)) + 1) * ncols);
        return rowData(nrows++);
    }
    void removeLastRow()
    {
        ownCells();
        QVariant* r = rowData(--nrows);
        for (int c = 0; c < ncols; ++c) r[c] = QVariant();
    }
    void clearRows()
    {
        if (celdas.use_count() > 1)
            celdas = std::make_shared<Celdas>();
        else
            celdas->blocks.clear();
        nrows = 0;
    }
    // The values become the row set's alone: shared ones are copied first.
    void ownCells()
    {
        if (celdas.use_count() <= 1) return;
        auto propias = std::make_shared<Celdas>();
        const int filasPorBloque = 1 << blockShift;
        for (size_t b = 0; b < celdas->blocks.size(); ++b) {
            propias->blocks.emplace_back(ncols << blockShift);
            const int desde = int(b) * filasPorBloque;
            const int filas = std::clamp(nrows - desde, 0, filasPorBloque);
            std::copy_n(celdas->blocks[b].get(), size_t(filas) * size_t(ncols), propias->blocks.back().get());
            propias->blocks.back().use(filas * ncols);
        }
        celdas = std::move(propias);
    }
    int currentRow() const
    {
        if (probeRow >= 0) return probeRow;
        if (currentDeleted || pos < 0 || pos >= int(order.size())) return -1;
        return order[size_t(pos)];
    }
    int columnIndex(const QString& name) const;  // -1 when unknown
    // filter and sort again, back to the first row; `self` is the owner of this data
    void rebuildOrder(const std::shared_ptr<RecordsetData>& self);
};

}  // namespace ado
