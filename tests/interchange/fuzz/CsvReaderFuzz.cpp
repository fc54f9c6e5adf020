// libFuzzer target for the bank CSV reader. The first input byte picks whether the balance check
// is skipped (bit 0); the rest is the file. Whatever the bytes, a read either refuses or gives
// transactions whose amounts are storable (a date beyond the storable ones is the holding area's
// to hold back, as for a QIF file).

#include "interchange/CsvStatementReader.h"
#include "interchange/CsvValueForms.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace qm;
using namespace qm::interchange;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    CsvOptions options;
    options.ignoreBalance = (data[0] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    looksLikeCsv(bytes);
    const BankFileRead read = readCsvStatement(bytes, options);
    for (const BankStatement& statement : read.statements) {
        for (const StatementTransaction& transaction : statement.transactions) {
            if (!transaction.cents || *transaction.cents > maxStorableCents || *transaction.cents < -maxStorableCents)
                std::abort();
        }
    }
    return 0;
}
