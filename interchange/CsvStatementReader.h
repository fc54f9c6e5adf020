#pragma once
// Reads the CSV files banks write into the neutral statement shape, without a mapping step for the
// common files. The reader finds by itself what each file is: the separator (, ; tab |), the
// header among the lines above it (titles, balances, blank lines), the role of each column from
// its name in English, German, French, Dutch, Spanish, Italian or Portuguese, the date form and
// the amount form decided once per file from all its values, and where the file has a running
// balance, the signs that reproduce it. Footer and summary lines below the rows are skipped.
//
// What it cannot tell it refuses, saying what could not be told and how the user names it on the
// command line; the layout a header got (found or named) is remembered in the user's
// configuration folder, so that the next file of that bank needs nothing.
//
// Amounts go from the file's digits to integer cents, never through a double.

#include "interchange/BankStatement.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm::interchange {

// What a column holds. Several payee or memo columns are joined, in file order, by a blank.
enum class CsvRole : std::uint8_t {
    ignored,
    date,      // the booking date
    valueDate, // taken where the booking date of a row is empty
    payee,     // payee, description, counterparty
    memo,      // memo, purpose
    amount,    // signed, or unsigned beside a direction column
    debit,     // money out, with or without its minus
    credit,    // money in
    direction, // a debit/credit or in/out word for an unsigned amount
    reference, // the bank's reference or the cheque number
    balance,   // the running balance
    account,   // the account of the row, for files of several accounts
};

struct CsvOptions {
    // The role of each column in the file's order, as `--columns` names them (a missing tail is
    // ignored); empty: found from the header, or from the layout remembered for it.
    std::vector<CsvRole> columns;
    // As the QIF reader has it: '0' month-day-year, '1' day-month-year, '2' year-month-day;
    // 0: decided from the file's dates.
    char16_t dateOrder = 0;
    // u',' or u'.'; 0: decided from the file's amounts.
    char16_t decimalMark = 0;
    // Read a file whose amounts do not reproduce its balance column anyway, with a remark.
    bool ignoreBalance = false;
    // Where the layouts of headers are remembered and looked up (csvLayoutFolder() for the
    // program); empty: none is looked up or written.
    std::filesystem::path layoutFolder;
    // Whether a read that was not refused writes the layout it used there (an import does, a
    // preview does not).
    bool rememberLayout = false;
};

// $XDG_CONFIG_HOME/quorvel-money, else ~/.config/quorvel-money. Nothing is created here.
std::filesystem::path csvLayoutFolder();

// The command line's option texts taken into options. Each gives an empty text when the value
// was taken, else a message (UTF-8) saying what is wrong and what is allowed.
//   --columns date,payee,amount,...   roles: date, value-date, payee, memo, amount, debit, credit,
//                                     direction, reference, balance, account, and "-" or "skip"
//                                     for a column to leave out
//   --date-format DD.MM.YYYY          any form whose D, M and Y (or "MMM", "YYYYMMDD") give the
//                                     order: DD.MM.YY, MM/DD/YYYY, YYYY-MM-DD, D MMM YYYY, DMY ...
//   --decimal ,                       "," or "."
std::string takeCsvColumns(std::string_view text, CsvOptions& options);
std::string takeCsvDateFormat(std::string_view text, CsvOptions& options);
std::string takeCsvDecimal(std::string_view text, CsvOptions& options);

// Whether the bytes read as CSV: their lines split into a consistent number of fields (two or
// more) by one separator, quoted fields counted as one. QIF and OFX are to be told before.
bool looksLikeCsv(std::string_view text);

// One statement (account fields empty), or one per account where the file names the account
// of each row in a column (accountId from that column). Rows without a readable date are kept
// with date 0; rows whose amount is missing or beyond maxStorableAmount are left out and counted
// in the result. A refusal names what could not be told and how to name it.
BankFileRead readCsvStatement(std::string_view bytes, const CsvOptions& options);

} // namespace qm::interchange
