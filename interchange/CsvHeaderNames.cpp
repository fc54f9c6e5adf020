/*
 * Judges the words of a bank CSV file by fixed multilingual lists: which role a column's header
 * suggests, which way a direction word moves money, and whether a text speaks of a total or
 * balance. Header names are folded first and then tried against an ordered rule table, where the
 * first fit wins and its position is handed back as a rank. The direction lookup differs from the
 * others in expecting text that is already folded. Nothing here keeps state between calls; the
 * tables are constant and the results depend on the argument alone.
 */
#include "interchange/CsvHeaderNames.h"

#include "interchange/CsvValueForms.h"

#include <algorithm>
#include <iterator>

namespace qm::interchange {

namespace {

// How much of a folded name a rule's text must cover. With whole the two are equal; with word the
// text stands between blanks or the ends of the name; with part it may sit anywhere, even inside a
// longer word. Short texts need the stricter kinds: "id" as a part would be found in "paid in",
// but as a word it is not.
enum class Match : std::uint8_t { whole, word, part };

// One line of the table below, whose order is part of its meaning: a narrower text has to stand
// before a broader one that it contains. "value date" comes before "date", or a value date column
// would be taken for the booking date, and "account name" comes before "name", which would make it
// a payee. The same text may stand twice with different kinds: "debit credit" is a direction when
// it is the whole name and an amount when it is only part of one, so the whole rule must come
// first.
struct NameRule {
    // Compared character for character with the folded header, so a text with capitals or accents
    // that folding removes would not be found.
    std::u16string_view text; // folded
    Match match;
    CsvRole role;
    // Set only on account rules, and not on all of them: "account number" has it, "account name"
    // and the bare "account" do not.
    bool oneValue = false; // as CsvNameFit has it
};

// Header names to roles, the first rule that fits a name deciding its role and its rank.
// Ignored names come first, so that "Tegenrekening IBAN" or "Oorspr bedrag" take no role.
constexpr NameRule nameRules[] = {
    {u"valutadatum", Match::part, CsvRole::valueDate},
    {u"data valuta", Match::part, CsvRole::valueDate},
    {u"f valor", Match::whole, CsvRole::valueDate},
    {u"fecha valor", Match::part, CsvRole::valueDate},
    {u"fecha de valor", Match::part, CsvRole::valueDate},
    {u"data valor", Match::part, CsvRole::valueDate},
    {u"date de valeur", Match::part, CsvRole::valueDate},
    {u"date valeur", Match::part, CsvRole::valueDate},
    {u"value date", Match::part, CsvRole::valueDate},
    {u"valuedate", Match::part, CsvRole::valueDate},
    {u"wertstellung", Match::part, CsvRole::valueDate},
    {u"rentedatum", Match::part, CsvRole::valueDate},
    {u"erteknap", Match::part, CsvRole::valueDate},
    {u"original amount", Match::part, CsvRole::ignored},
    {u"original currency", Match::part, CsvRole::ignored},
    {u"originalbetrag", Match::part, CsvRole::ignored},
    {u"oorspr", Match::part, CsvRole::ignored},
    {u"puvodni", Match::part, CsvRole::ignored},
    {u"fee", Match::word, CsvRole::ignored},
    {u"fees", Match::word, CsvRole::ignored},
    {u"gebuhr", Match::part, CsvRole::ignored},
    {u"abweichend", Match::part, CsvRole::ignored},
    {u"commission", Match::part, CsvRole::ignored},
    {u"iban", Match::word, CsvRole::ignored},
    {u"bic", Match::word, CsvRole::ignored},
    {u"glaubiger", Match::part, CsvRole::ignored},
    {u"glaeubiger", Match::part, CsvRole::ignored},
    {u"mandat", Match::part, CsvRole::ignored},
    {u"currency", Match::part, CsvRole::ignored},
    {u"wahrung", Match::part, CsvRole::ignored},
    {u"waehrung", Match::part, CsvRole::ignored},
    {u"devise", Match::word, CsvRole::ignored},
    {u"devizanem", Match::part, CsvRole::ignored},
    {u"moneda", Match::word, CsvRole::ignored},
    {u"munt", Match::word, CsvRole::ignored},
    {u"divisa", Match::word, CsvRole::ignored},
    {u"valuta", Match::word, CsvRole::ignored},
    {u"mena", Match::word, CsvRole::ignored},
    {u"ccy", Match::word, CsvRole::ignored},
    {u"category", Match::part, CsvRole::ignored},
    {u"kategorie", Match::part, CsvRole::ignored},
    {u"categorie", Match::part, CsvRole::ignored},
    {u"categoria", Match::part, CsvRole::ignored},
    {u"af bij", Match::whole, CsvRole::direction},
    {u"debit credit", Match::whole, CsvRole::direction},
    {u"credit debit", Match::whole, CsvRole::direction},
    {u"soll haben", Match::whole, CsvRole::direction},
    {u"dr cr", Match::whole, CsvRole::direction},
    {u"cr dr", Match::whole, CsvRole::direction},
    {u"in out", Match::whole, CsvRole::direction},
    {u"bevetel kiadas", Match::whole, CsvRole::direction},
    {u"credit debit", Match::part, CsvRole::amount},
    {u"debit credit", Match::part, CsvRole::amount},
    {u"saldo", Match::part, CsvRole::balance},
    {u"balance", Match::part, CsvRole::balance},
    {u"solde", Match::part, CsvRole::balance},
    {u"kontostand", Match::part, CsvRole::balance},
    {u"egyenleg", Match::part, CsvRole::balance},
    {u"zustatek", Match::part, CsvRole::balance},
    {u"running bal", Match::part, CsvRole::balance},
    {u"bal", Match::word, CsvRole::balance},
    {u"account name", Match::part, CsvRole::account},
    {u"account number", Match::part, CsvRole::account, true},
    {u"account", Match::whole, CsvRole::account},
    {u"kontonummer", Match::part, CsvRole::account, true},
    {u"konto", Match::whole, CsvRole::account, true},
    {u"rekeningnummer", Match::part, CsvRole::account, true},
    {u"numero de compte", Match::part, CsvRole::account, true},
    {u"compte", Match::whole, CsvRole::account, true},
    {u"cuenta", Match::whole, CsvRole::account, true},
    {u"conto", Match::whole, CsvRole::account, true},
    {u"soll", Match::word, CsvRole::debit},
    {u"debit", Match::part, CsvRole::debit},
    {u"debet", Match::part, CsvRole::debit},
    {u"withdrawal", Match::part, CsvRole::debit},
    {u"paid out", Match::part, CsvRole::debit},
    {u"money out", Match::part, CsvRole::debit},
    {u"ausgabe", Match::part, CsvRole::debit},
    {u"belastung", Match::part, CsvRole::debit},
    {u"lastschrift", Match::part, CsvRole::debit},
    {u"dare", Match::whole, CsvRole::debit},
    {u"afschrijving", Match::part, CsvRole::debit},
    {u"addebit", Match::part, CsvRole::debit},
    {u"uscit", Match::part, CsvRole::debit},
    {u"cargo", Match::part, CsvRole::debit},
    {u"saida", Match::part, CsvRole::debit},
    {u"outflow", Match::part, CsvRole::debit},
    {u"out", Match::whole, CsvRole::debit},
    {u"af", Match::whole, CsvRole::debit},
    {u"haben", Match::word, CsvRole::credit},
    {u"credit", Match::part, CsvRole::credit},
    {u"gutschrift", Match::part, CsvRole::credit},
    {u"deposit", Match::part, CsvRole::credit},
    {u"paid in", Match::part, CsvRole::credit},
    {u"money in", Match::part, CsvRole::credit},
    {u"einnahme", Match::part, CsvRole::credit},
    {u"bijschrijving", Match::part, CsvRole::credit},
    {u"accredit", Match::part, CsvRole::credit},
    {u"entrat", Match::part, CsvRole::credit},
    {u"abono", Match::part, CsvRole::credit},
    {u"entrada", Match::part, CsvRole::credit},
    {u"inflow", Match::part, CsvRole::credit},
    {u"in", Match::whole, CsvRole::credit},
    {u"bij", Match::whole, CsvRole::credit},
    {u"avere", Match::whole, CsvRole::credit},
    {u"ingreso", Match::part, CsvRole::credit},
    {u"betrag", Match::part, CsvRole::amount},
    {u"amount", Match::part, CsvRole::amount},
    {u"montant", Match::part, CsvRole::amount},
    {u"bedrag", Match::part, CsvRole::amount},
    {u"importe", Match::part, CsvRole::amount},
    {u"importo", Match::part, CsvRole::amount},
    {u"valor", Match::word, CsvRole::amount},
    {u"quantia", Match::part, CsvRole::amount},
    {u"umsatz", Match::word, CsvRole::amount},
    {u"castka", Match::part, CsvRole::amount},
    {u"osszeg", Match::part, CsvRole::amount},
    {u"kwota", Match::part, CsvRole::amount},
    {u"amt", Match::word, CsvRole::amount},
    {u"buchungstag", Match::part, CsvRole::date},
    {u"buchungsdatum", Match::part, CsvRole::date},
    {u"buchung", Match::word, CsvRole::date},
    {u"transaction date", Match::part, CsvRole::date},
    {u"booking date", Match::part, CsvRole::date},
    {u"posting date", Match::part, CsvRole::date},
    {u"boekdatum", Match::part, CsvRole::date},
    {u"boekingsdatum", Match::part, CsvRole::date},
    {u"transactiedatum", Match::part, CsvRole::date},
    {u"booked", Match::part, CsvRole::date},
    {u"f operacion", Match::whole, CsvRole::date},
    {u"f operativa", Match::whole, CsvRole::date},
    {u"datum", Match::part, CsvRole::date},
    {u"date", Match::part, CsvRole::date},
    {u"fecha", Match::part, CsvRole::date},
    {u"data", Match::word, CsvRole::date},
    {u"kundenreferenz", Match::part, CsvRole::reference},
    {u"check number", Match::part, CsvRole::reference},
    {u"cheque", Match::part, CsvRole::reference},
    {u"scheck", Match::part, CsvRole::reference},
    {u"check", Match::word, CsvRole::reference},
    {u"referenz", Match::part, CsvRole::reference},
    {u"reference", Match::part, CsvRole::reference},
    {u"referentie", Match::part, CsvRole::reference},
    {u"referencia", Match::part, CsvRole::reference},
    {u"riferimento", Match::part, CsvRole::reference},
    {u"n de transaction", Match::part, CsvRole::reference},
    {u"numero de transaction", Match::part, CsvRole::reference},
    {u"operation number", Match::part, CsvRole::reference},
    {u"transaction id", Match::part, CsvRole::reference},
    {u"belegnummer", Match::part, CsvRole::reference},
    {u"identificador", Match::part, CsvRole::reference},
    {u"ref", Match::word, CsvRole::reference},
    {u"id", Match::word, CsvRole::reference},
    {u"nazev protiuctu", Match::part, CsvRole::payee},
    {u"empfanger", Match::part, CsvRole::payee},
    {u"beguenstigter", Match::part, CsvRole::payee},
    {u"begunstigter", Match::part, CsvRole::payee},
    {u"auftraggeber", Match::part, CsvRole::payee},
    {u"tegenpartij", Match::part, CsvRole::payee},
    {u"counterparty", Match::part, CsvRole::payee},
    {u"counter party", Match::part, CsvRole::payee},
    {u"rekeninghouder", Match::part, CsvRole::payee},
    {u"contrepartie", Match::part, CsvRole::payee},
    {u"beneficiar", Match::part, CsvRole::payee},
    {u"payee", Match::part, CsvRole::payee},
    {u"merchant", Match::part, CsvRole::payee},
    {u"partner", Match::part, CsvRole::payee},
    {u"protiuctu", Match::part, CsvRole::payee},
    {u"kontrahent", Match::part, CsvRole::payee},
    {u"destinatario", Match::part, CsvRole::payee},
    {u"ordenante", Match::part, CsvRole::payee},
    {u"zahlungspflichtig", Match::part, CsvRole::payee},
    {u"naam", Match::part, CsvRole::payee},
    {u"name", Match::part, CsvRole::payee},
    {u"nom", Match::word, CsvRole::payee},
    {u"nome", Match::word, CsvRole::payee},
    {u"nombre", Match::word, CsvRole::payee},
    {u"libelle", Match::part, CsvRole::payee},
    {u"label", Match::part, CsvRole::payee},
    {u"description", Match::part, CsvRole::payee},
    {u"beschreibung", Match::part, CsvRole::payee},
    {u"descripcion", Match::part, CsvRole::payee},
    {u"concepto", Match::part, CsvRole::payee},
    {u"descrizione", Match::part, CsvRole::payee},
    {u"descricao", Match::part, CsvRole::payee},
    {u"lancamento", Match::part, CsvRole::payee},
    {u"text", Match::whole, CsvRole::payee},
    {u"verwendungszweck", Match::part, CsvRole::memo},
    {u"buchungstext", Match::part, CsvRole::memo},
    {u"mededeling", Match::part, CsvRole::memo},
    {u"omschrijving", Match::part, CsvRole::memo},
    {u"memo", Match::part, CsvRole::memo},
    {u"purpose", Match::part, CsvRole::memo},
    {u"detail", Match::part, CsvRole::memo},
    {u"note", Match::part, CsvRole::memo},
    {u"notiz", Match::part, CsvRole::memo},
    {u"comment", Match::part, CsvRole::memo},
    {u"bemerkung", Match::part, CsvRole::memo},
    {u"remarque", Match::part, CsvRole::memo},
    {u"communication", Match::part, CsvRole::memo},
    {u"mitteilung", Match::part, CsvRole::memo},
    {u"causale", Match::part, CsvRole::memo},
    {u"observac", Match::part, CsvRole::memo},
    {u"zprava", Match::part, CsvRole::memo},
    {u"poznamka", Match::part, CsvRole::memo},
    {u"kozlemeny", Match::part, CsvRole::memo},
    {u"dettagli", Match::part, CsvRole::memo},
    {u"text", Match::part, CsvRole::memo},
};

// Tests one rule against a name that is already folded. An empty name fits no rule, since no text
// in the table is empty.
bool fits(const NameRule& rule, std::u16string_view name)
{
    if (rule.match == Match::whole)
        return name == rule.text;
    // A word rule may fail at the first place and fit at a later one, so the search goes on one
    // character further: in "paid id" the "id" at 2 is inside a word, the one at 5 stands alone
    // and fits.
    for (std::size_t at = name.find(rule.text); at != std::u16string_view::npos; at = name.find(rule.text, at + 1)) {
        if (rule.match == Match::part)
            return true;
        // The test for position 0 comes first because there is no character before it to look at;
        // the test for the end below guards the character after the match in the same way.
        const bool startsWord = at == 0 || name[at - 1] == u' ';
        const std::size_t end = at + rule.text.size();
        if (startsWord && (end == name.size() || name[end] == u' '))
            return true;
    }
    return false;
}

} // namespace

// Walks the rules in order and stops at the first that fits, so a later rule that covers more of
// the name is not considered. For "payee name" the "payee" rule answers, and the "name" rule
// further down is not reached.
CsvNameFit csvNameFit(std::u16string_view header)
{
    const std::u16string name = foldedName(header);
    for (std::size_t r = 0; r < std::size(nameRules); ++r) {
        // The rank is the rule's index, so inserting or moving a rule shifts the ranks of those
        // after it. The last value is the share of the name that the rule's text covers: "payee"
        // in "payee name" gives 5 / 10 = 0.5, and a whole match gives 1. The division cannot meet
        // a length of zero, because an empty name has fitted nothing.
        if (fits(nameRules[r], name))
            return {nameRules[r].role, nameRules[r].oneValue, r,
                    double(nameRules[r].text.size()) / double(name.size())};
    }
    // No rule fits: the caller gets the defaults of CsvNameFit.
    return {};
}

// Gives the folded name without its closing number, so that columns numbered in a row can be
// recognised by their common base: "purpose 1" and "purpose 2" both give "purpose". An empty
// result means that the name is not of this form.
std::u16string numberedBase(std::u16string_view header)
{
    std::u16string name = foldedName(header);
    std::size_t end = name.size();
    // Steps back over the digits at the end; end is then the length of what stands before them.
    while (end > 0 && name[end - 1] >= u'0' && name[end - 1] <= u'9')
        --end;
    // Two cases have no base: a name that does not end in a digit, such as "purpose", and one made
    // of digits alone, such as "2024".
    if (end == name.size() || end == 0)
        return {};
    name.resize(end);
    // Removes the blank between the base and its number, so that "purpose 2" and "purpose2" give
    // the same base.
    while (!name.empty() && name.back() == u' ')
        name.pop_back();
    return name;
}


// The sign that a direction word gives an amount: -1 for money going out, 1 for money coming in, 0
// for a word in neither list. The text must already be folded, as it is compared as it comes.
int directionOfWord(std::u16string_view folded)
{
    // The whole text has to equal an entry, which is what allows single letters here: searched for
    // as a part, "d" would also be found in "credit". A longer text such as "debit card" therefore
    // gives 0. No word may stand in both lists, or the one searched first would decide.
    static constexpr std::u16string_view out[] = {u"debit", u"debet", u"dr", u"af", u"out", u"outflow", u"soll",
                                                  u"ausgang", u"uitgaand", u"debito", u"cargo", u"addebito",
                                                  u"uscita", u"saida", u"withdrawal", u"d", u"s"};
    static constexpr std::u16string_view in[] = {u"credit", u"cr", u"bij", u"in", u"inflow", u"haben",
                                                 u"eingang", u"inkomend", u"credito", u"abono", u"accredito",
                                                 u"entrata", u"entrada", u"deposit", u"c", u"h"};
    for (const std::u16string_view word : out)
        if (folded == word)
            return -1;
    for (const std::u16string_view word : in)
        if (folded == word)
            return 1;
    return 0;
}

// True as soon as one word of the text is in the list, wherever it stands: "grand total" is passed
// over at "grand" and found at "total". Whole words are compared, so "summer" is not taken for
// "sum". An empty text gives false.
bool namesASummary(std::u16string_view text)
{
    // Entries are single folded words; one with a blank in it could not match, because the text is
    // split at blanks before the comparison.
    static constexpr std::u16string_view summaryWords[] = {
        u"total", u"totals", u"subtotal", u"sum", u"summe", u"gesamt", u"zwischensumme", u"totaal", u"totale",
        u"saldo", u"endsaldo", u"anfangssaldo", u"kontostand", u"balance", u"solde", u"opening", u"closing",
        u"beginning", u"ending"};
    const std::u16string name = foldedName(text);
    // A view into name, which must therefore stay alive and unchanged while the loop shortens it.
    std::u16string_view rest = name;
    while (!rest.empty()) {
        const std::size_t blank = rest.find(u' ');
        // For the last word blank is npos, and substr then takes everything that is left.
        const std::u16string_view word = rest.substr(0, blank);
        if (std::find(std::begin(summaryWords), std::end(summaryWords), word) != std::end(summaryWords))
            return true;
        // The last word needs its own case: npos + 1 wraps round to 0, so substr would return the
        // same rest again and the loop would not end.
        rest = blank == std::u16string_view::npos ? std::u16string_view() : rest.substr(blank + 1);
    }
    return false;
}

} // namespace qm::interchange
