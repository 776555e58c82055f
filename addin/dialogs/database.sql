-- Template of the grid dialogs' working copy ("database.db" beside the add-in).
-- The tables the dialogs fill ship empty; tblRCDNominalcurrent holds the rated currents
-- offered for selection (the dialog appends the unit "A").

-- One row per missing value of the export.
CREATE TABLE tblRecordTable (
  id INTEGER UNIQUE,
  colFacilityNo TEXT,
  colFacilityName TEXT,
  colObjectDBNo TEXT,
  colObjectNo TEXT,
  colObjectName TEXT,
  colObjectTypeStr TEXT,
  colObjectType INTEGER,
  colParameterType INTEGER,
  colParameter TEXT,
  colValue TEXT
);

-- Value lists of the missing-parameters dialog.
CREATE TABLE tblCharakteristic (k_ID INTEGER UNIQUE, ColCharakteristic TEXT);
CREATE TABLE tblRCD_Kind (k_ID INTEGER UNIQUE, ColRCD_Kind TEXT);
CREATE TABLE tblRCD_Type (k_ID INTEGER UNIQUE, ColRCD_Type TEXT);
CREATE TABLE tblRCDNominalcurrent (k_ID INTEGER UNIQUE, ColRCDNominalcurrent TEXT);

INSERT INTO tblRCDNominalcurrent (k_ID, ColRCDNominalcurrent) VALUES
  (1, '6'), (2, '10'), (3, '13'), (4, '16'), (5, '20'), (6, '25'),
  (7, '32'), (8, '40'), (9, '63'), (10, '80'), (11, '100'), (12, '125');

-- One row per measurement result offered to the import. colDoImport is read as a boolean
-- field (1 or 0); colNumber holds decimal text and compares equal with an integer.
CREATE TABLE tblResults (
  k_id INTEGER UNIQUE,
  colDoImport BOOLEAN,
  colDate TEXT,
  colNumber TEXT,
  colGroupNo TEXT,
  colParentDsg TEXT,
  colParentNo TEXT,
  colResultDsg TEXT,
  colResultValue TEXT,
  colUnit TEXT
);
