#pragma once

#include "accounts/ChartRow.h"
#include "books/datamodule/BuchhaltungRow.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace accounts {

// What "Kontenplan Report" hands to the report engine: the template "KPReport.fr3" of the program
// folder and its two datasets, "Konto" (every row of `Konto` in the order "Spalten_Nr, StructA_Nr,
// StructAB_Nr, Konto_Nr", placeholder rows included) and "BH" (the settings row).
struct KontenplanReport {
    QString templatePath;
    std::vector<ChartRow> Konto;
    std::optional<books::BuchhaltungRow> BH;
};

// Shows a chart report (load the template, bind the datasets, preview); set by the shell.
using KontenplanReportView = std::function<void(const KontenplanReport&)>;

}  // namespace accounts
