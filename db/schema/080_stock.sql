-- Stock records: the chart of accounts that expense items point to, and the stock figures
-- read by name, redefined under one balance rule.
--
-- The balance rule. A supply's opening stock of the open business day D is its count for
-- D - 1 (INSUMOS.UInvC when INSUMOS.UInvF is that day: counts are dated the day before the
-- business date) or, without one, the balance the last final close stored (CantKal). Its
-- stock now is that opening stock plus the open day's signed movements: the rows of
-- movinvhoy and the rows of movinv dated D that a partial close already moved there. Count
-- rows ("Registro Inventario") and count differences ("Sobrante", "Faltante", which carry
-- a positive quantity and their sign in the concept) are never movements.
-- D is the date of the order store's control row.

-- Chart of accounts. The length of a code is its level: 1 class, 2 group, 4 account,
-- 6 sub-account, 9 auxiliary account; every code begins with its parent's code.
CREATE TABLE PUC (
    Codigo TEXT COLLATE NOCASE PRIMARY KEY,
    Nombre TEXT COLLATE NOCASE
);

-- Finding a supply's counts and differences by concept.
CREATE INDEX IX_movinv_Concepto ON movinv (Concepto, Codigo, Fecha);

DROP VIEW INSUMOSAGOTADOS;
DROP VIEW SALDOINSUMOS;
DROP VIEW COMPRASHOY;
DROP VIEW Porciones;
DROP VIEW CONSULTACOSTOS;
DROP VIEW COSTOFINALINSUMOS;

-- Per supply: Cantidad_Inicial, the opening stock of the open day (above); Saldo, the same
-- figure, what a count taken today is compared against; Cantidad_Movimientos, the open
-- day's signed movements since.
CREATE VIEW SALDOINSUMOS AS
SELECT B.Codigo AS Codigo, B.Nombre AS Nombre, B.Medida AS Medida,
       B.Base AS Cantidad_Inicial,
       COALESCE((SELECT SUM(H.Cantidad) FROM movinvhoy AS H
                 WHERE H.Codigo = B.Codigo
                   AND H.Concepto NOT IN ('Registro Inventario', 'Sobrante', 'Faltante')), 0)
     + COALESCE((SELECT SUM(M.Cantidad) FROM movinv AS M
                 WHERE M.Codigo = B.Codigo AND M.Fecha = B.Dia
                   AND M.Concepto NOT IN ('Registro Inventario', 'Sobrante', 'Faltante')), 0)
       AS Cantidad_Movimientos,
       B.Base AS Saldo,
       B.UINVF AS UINVF
FROM (SELECT I.Codigo AS Codigo, I.Nombre AS Nombre, I.medida AS Medida, I.UInvF AS UINVF, D.Dia AS Dia,
             CASE WHEN I.UInvF = date(D.Dia, '-1 day') THEN COALESCE(I.UInvC, 0)
                  ELSE COALESCE(I.CantKal, 0) END AS Base
      FROM INSUMOS AS I
      CROSS JOIN (SELECT (SELECT C.Fecha FROM COMANDAS AS C WHERE C.NombreProducto = 'Registro de Control'
                          ORDER BY C.IdComanda LIMIT 1) AS Dia) AS D) AS B;

-- Stock now per supply kept in stock (a supply of count group 0, such as a dish made to
-- order, has no stock of its own: it runs out through its ingredients).
CREATE VIEW INSUMOSAGOTADOS AS
SELECT S.Codigo AS CODIGO, S.Saldo + S.Cantidad_Movimientos AS TOTAL
FROM SALDOINSUMOS AS S INNER JOIN INSUMOS AS I ON I.Codigo = S.Codigo
WHERE COALESCE(I.Inventario, 0) <> 0;

-- The open day's purchases of supplies, from the till ledger: the "Compras y Gastos" lines
-- that carry a supply's code, and those a partial close already moved into the sales history.
CREATE VIEW COMPRASHOY AS
SELECT P.Codigo AS Codigo, SUM(P.Cantidad) AS Compra
FROM (SELECT C.CodigoAB AS Codigo, C.Cantidad AS Cantidad FROM COMANCYG AS C
      WHERE C.Concepto = 'Compras y Gastos'
      UNION ALL
      SELECT R.Codigo, R.Cantidad FROM RVENT AS R
      WHERE R.Concepto = 'Compras y Gastos'
        AND R.Fecha = (SELECT K.Fecha FROM COMANDAS AS K WHERE K.NombreProducto = 'Registro de Control'
                       ORDER BY K.IdComanda LIMIT 1)) AS P
INNER JOIN INSUMOS AS I ON I.Codigo = P.Codigo
GROUP BY P.Codigo;

-- Purchase lines of every day. A "Compra" row carries a unit cost; "costo porcion" is the
-- line's total, so that [costo porcion] / ([cantidad] * pesounidad) is that unit cost.
CREATE VIEW Porciones AS
SELECT I.Nombre AS nombre, M.Fecha AS fecha, ABS(M.Costo * M.Cantidad) AS "costo porcion",
       ABS(M.Cantidad) AS cantidad, 1 AS pesounidad
FROM (SELECT Codigo, Fecha, Costo, Cantidad FROM movinv WHERE Concepto = 'Compra' AND Cantidad <> 0
      UNION ALL
      SELECT Codigo, Fecha, Costo, Cantidad FROM movinvhoy WHERE Concepto = 'Compra' AND Cantidad <> 0) AS M
INNER JOIN INSUMOS AS I ON I.Codigo = M.Codigo;

-- Unit costs per stock item. Raw materials ("Materia Prima") carry their purchase figures
-- in the i- columns (the quantity-weighted average unit cost of every purchase, else the
-- current cost, and the current last-in cost); every other item carries its current cost
-- in the r- columns.
CREATE VIEW CONSULTACOSTOS AS
SELECT I.Codigo AS Codigo, I.Nombre AS Nombre, I.medida AS medida,
       COALESCE(I.CostoEstimado, 0) AS estimado,
       CASE WHEN I.Categoria = 'Materia Prima'
            THEN COALESCE((SELECT SUM(ABS(M.Costo * M.Cantidad)) / SUM(ABS(M.Cantidad))
                           FROM (SELECT Codigo, Costo, Cantidad FROM movinv WHERE Concepto = 'Compra'
                                 UNION ALL
                                 SELECT Codigo, Costo, Cantidad FROM movinvhoy WHERE Concepto = 'Compra') AS M
                           WHERE M.Codigo = I.Codigo AND M.Cantidad <> 0), I.Costo, 0)
            ELSE 0 END AS ipromedio,
       CASE WHEN I.Categoria = 'Materia Prima' THEN 0 ELSE COALESCE(I.Costo, 0) END AS rpromedio,
       CASE WHEN I.Categoria = 'Materia Prima' THEN COALESCE(I.Costo, 0) ELSE 0 END AS iueps,
       CASE WHEN I.Categoria = 'Materia Prima' THEN 0 ELSE COALESCE(I.Costo, 0) END AS rueps
FROM INSUMOS AS I;

-- The unit cost each supply takes at the final close: its last purchase of the closing
-- day, else its current cost. The close posts the day's purchases and moves them into the
-- history before it reads this, after it has moved the control row to the next day; so
-- the purchases are looked for in movinvhoy and in the history from the day before the
-- control row's date on.
CREATE VIEW COSTOFINALINSUMOS AS
SELECT I.Codigo AS Codigo,
       COALESCE((SELECT ABS(H.Costo) FROM movinvhoy AS H
                 WHERE H.Codigo = I.Codigo AND H.Concepto = 'Compra' AND H.Cantidad <> 0
                 ORDER BY H.ID DESC LIMIT 1),
                (SELECT ABS(M.Costo) FROM movinv AS M
                 WHERE M.Codigo = I.Codigo AND M.Concepto = 'Compra' AND M.Cantidad <> 0
                   AND M.Fecha >= date((SELECT K.Fecha FROM COMANDAS AS K
                                        WHERE K.NombreProducto = 'Registro de Control'
                                        ORDER BY K.IdComanda LIMIT 1), '-1 day')
                 ORDER BY M.Fecha DESC, M.ID DESC LIMIT 1),
                I.Costo, 0) AS cVAlor
FROM INSUMOS AS I;
