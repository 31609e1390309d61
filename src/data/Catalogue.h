#pragma once
#include "data/ClientDataset.h"

#include <QString>
#include <QVector>

enum class DatabaseKind { Suite, Fiscal, Manual };

// One dataset triple: SQL dataset, provider and client dataset of a table.
struct DatasetDef {
    QString clientDataset;
    QString table;
    QString provider;
    UpdateMode updateMode;
    QString sqlDataset;
    QString dataSource;  // empty when the triple has none
    DatabaseKind database;
    bool inDM2;
    QString defaultSelect;
    QVector<FieldDef> fields;
};

const QVector<DatasetDef>& Catalogue();
// Throws DatasetError for an unknown name.
const DatasetDef& CatalogueEntry(const QString& clientDataset);
// The column list of a default select, between "select " and " from ",
// exactly as written there (separators included).
QString SelectColumnList(const QString& clientDataset);
