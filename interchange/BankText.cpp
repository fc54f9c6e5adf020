#include "interchange/BankText.h"

#include "interchange/AnsiCodePage.h"
#include "interchange/Utf8Check.h"
#include "platform/sys/TextConversion.h"

#include <uchardet.h>

#include <memory>

namespace qm::interchange {

namespace {

constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

// What uchardet takes the bytes for, upper case; empty when it has no opinion.
std::string detectedCharset(std::string_view bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> detector(uchardet_new(),
                                                                                                  &uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0)
        return {};
    uchardet_data_end(detector.get());
    std::string name = uchardet_get_charset(detector.get());
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return name;
}

// The 8-bit code page of bytes that are not UTF-8. uchardet tells Central European text from
// Western text well on a bank file's words; it may name ISO-8859-2 or a Mac code page for what a
// Windows program wrote, so any Central European answer means Windows-1250.
std::string eightBitCodePage(std::string_view bytes)
{
    const std::string detected = detectedCharset(bytes);
    const bool centralEuropean = detected == "WINDOWS-1250" || detected == "ISO-8859-2" ||
                                 detected == "IBM852" || detected == "MAC-CENTRALEUROPE";
    return centralEuropean ? "WINDOWS-1250" : "WINDOWS-1252";
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    Utf8Check check;
    for (const char c : bytes)
        check.feed(static_cast<unsigned char>(c));
    return check.valid();
}

BankText decodeBankText(std::string_view bytes)
{
    if (bytes.starts_with(utf8ByteOrderMark))
        bytes.remove_prefix(utf8ByteOrderMark.size());
    if (isValidUtf8(bytes))
        return {sys::fromUtf8(bytes), "UTF-8"};
    std::string codePage = eightBitCodePage(bytes);
    return {AnsiCodePage(codePage).decode(bytes), std::move(codePage)};
}

} // namespace qm::interchange
