// The record-database contract: databases by name, typed properties, enumeration in each sort
// order, the seeks, the cursor across writes, batches, reopening, and failing writes. Each case
// runs on the store file and on the in-memory volume (which has no file to reopen or to lock).
#include "ObjectStoreTesting.h"

#include "platform/objectstore/MemoryVolume.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <span>

using namespace qm::objectstore;
using namespace qm::objectstore::testing;

namespace {

constexpr std::uint32_t typeId = 0x4D4F4E59;
constexpr PropertyId numberProperty = 0x4101; // I32
constexpr PropertyId textProperty = 0x4102;   // TEXT
constexpr PropertyId realProperty = 0x4103;   // F64
constexpr PropertyId shortProperty = 0x4104;  // I16
constexpr PropertyId otherProperty = 0x4105;  // not a sort order

// Four orders are accepted at creation and five are refused, so this list sits at the limit. The
// type beside each id also binds the records: an I16 value under numberProperty is refused,
// although I16 would fit into I32.
const SortOrder fourOrders[] = {{numberProperty, PropertyType::I32},
                                {textProperty, PropertyType::Text},
                                {realProperty, PropertyType::F64},
                                {shortProperty, PropertyType::I16}};

// The test parameter. SetUp turns it into a volume; reopen and the write-lock test ask for it
// again, because those steps only mean something with a store file.
enum class Engine { File, Memory };

// GoogleTest builds a fresh fixture for each test and engine, so a test starts with an empty
// "Things" whose ids have not been used. One test relies on this and expects its first record to
// have id 1.
class ObjectStore : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::File)
            volume = openVolume(folder.path());
        else
            volume = std::make_unique<MemoryVolume>();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no body goes on
        // to use a null volume or a "Things" that was not made.
        ASSERT_TRUE(volume);
        ASSERT_TRUE(volume->createDatabase("Things", typeId, fourOrders));
    }

    // Closes the store file and opens it again; the in-memory volume stays as it is.
    void reopen()
    {
        if (GetParam() == Engine::Memory)
            return;
        // The old volume is released before the new one opens. With the assignment alone,
        // openVolume would run first and the same folder would be open twice for a moment.
        volume.reset();
        volume = openVolume(folder.path());
        // An ASSERT in a helper returns only from the helper. The calling test goes on, with the
        // failure recorded.
        ASSERT_TRUE(volume);
    }

    // Every call gives a database object with its own cursor, so two of them can walk and write
    // the same records side by side. std::nullopt asks for id order; the result is null when the
    // name is not there.
    std::unique_ptr<Database> open(std::optional<PropertyId> sort = numberProperty)
    {
        return volume->openDatabase("Things", sort);
    }

    // Writes records whose only property is numberProperty, one per key; gives their ids.
    std::vector<RecordId> writeKeys(Database& db, std::initializer_list<std::int32_t> keys)
    {
        std::vector<RecordId> ids;
        for (auto key : keys) {
            ids.push_back(db.writeNew(makeRecord({{numberProperty, key}})));
            // EXPECT and not ASSERT, since ASSERT needs a function returning void. A failed write
            // leaves its 0 in the list, so ids[i] still belongs to the i-th key.
            EXPECT_NE(ids.back(), 0u);
        }
        return ids;
    }

    // Gives -1 when the current record lacks numberProperty, so a test using this should not pick
    // -1 as a key. With no current record the read fails the test and the result is -1 as well.
    std::int32_t keyOfCurrent(Database& db)
    {
        Record r;
        EXPECT_TRUE(db.readCurrent(r));
        const Value* v = r.find(numberProperty);
        return v ? std::get<std::int32_t>(*v) : -1;
    }

    // Declared before the volume, and so destroyed after it: the store is closed while its folder
    // object still exists. Swapping the two members would reverse that.
    TempFolder folder;
    std::unique_ptr<Volume> volume;
};

TEST_P(ObjectStore, DatabasesAreCreatedFoundAndDeletedByName)
{
    EXPECT_TRUE(volume->exists("Things"));
    EXPECT_FALSE(volume->exists("things")); // names are exact
    EXPECT_FALSE(volume->exists("Other"));
    EXPECT_FALSE(volume->createDatabase("Things", typeId, {})) << "a name is taken once";
    EXPECT_EQ(volume->openDatabase("Other", std::nullopt), nullptr);
    EXPECT_EQ(volume->openDatabase("Things", otherProperty), nullptr) << "not one of its sort orders";
    for (auto sort : {std::optional<PropertyId>{}, std::optional<PropertyId>{numberProperty},
                      std::optional<PropertyId>{shortProperty}})
        EXPECT_NE(open(sort), nullptr);

    // Two limits on the sort orders: five are one too many, and one property cannot serve twice
    // even with different types. The exists checks below make sure that a refused creation does
    // not leave the name taken.
    const SortOrder five[] = {{1, PropertyType::I32}, {2, PropertyType::I32}, {3, PropertyType::I32},
                              {4, PropertyType::I32}, {5, PropertyType::I32}};
    const SortOrder twice[] = {{1, PropertyType::I32}, {1, PropertyType::Text}};
    EXPECT_FALSE(volume->createDatabase("Five", typeId, five));
    EXPECT_FALSE(volume->createDatabase("Twice", typeId, twice));
    EXPECT_FALSE(volume->exists("Five"));
    EXPECT_FALSE(volume->exists("Twice"));
    // A name is bound as a value: quotes and SQL in it are just characters.
    EXPECT_TRUE(volume->createDatabase("x'); DROP TABLE qm_database; --", typeId, {}));
    EXPECT_TRUE(volume->exists("x'); DROP TABLE qm_database; --"));
    EXPECT_TRUE(volume->exists("Things"));

    auto db = open();
    // A second database object on the same records. The deletion goes through the first one only,
    // yet both must fail afterwards, which the loop over the two pointers checks.
    auto other = open();
    writeKeys(*db, {1, 2});
    ASSERT_TRUE(db->deleteDatabase());
    EXPECT_FALSE(volume->exists("Things"));
    EXPECT_EQ(open(), nullptr);
    for (Database* gone : {db.get(), other.get()}) {
        EXPECT_EQ(gone->seekFirst(), 0u);
        EXPECT_EQ(gone->writeNew(makeRecord({{numberProperty, 3}})), 0u);
        EXPECT_FALSE(gone->deleteDatabase());
    }
    // The name is free again after the deletion. Records 1 and 2 written above must not show up in
    // the new database.
    ASSERT_TRUE(volume->createDatabase("Things", typeId, fourOrders));
    EXPECT_TRUE(enumerate(*open()).empty()) << "a database made again starts empty";
}

TEST_P(ObjectStore, EachTypeReadsBackAsWritten)
{
    // Long enough that a text kept in some small fixed buffer would be cut short or spoiled.
    const std::u16string longText(1027, u'x');
    const std::vector<Property> properties = {
        {0x0001, std::int16_t(-32768)},
        {0x0002, std::int16_t(32767)},
        {0x0003, std::int32_t(std::numeric_limits<std::int32_t>::min())},
        {0x0004, std::int32_t(std::numeric_limits<std::int32_t>::max())},
        {0x0005, std::u16string()},
        {0x0006, std::u16string(u"a\0b", 3)},                // an embedded NUL character
        {0x0007, std::u16string(u"\U0001F4B0 \u00e9")},       // a surrogate pair and a Latin-1 letter
        {0x0008, std::u16string(1, char16_t(0xDC00))},        // an unpaired surrogate
        {0x0009, longText},
        {0x000A, 0.1},
        {0x000B, -0.0},
        {0x000C, std::numeric_limits<double>::infinity()},
        {0x000D, std::numeric_limits<double>::denorm_min()},
        {0x000E, std::numeric_limits<double>::max()},
    };
    ASSERT_TRUE(volume->createDatabase("Types", typeId, {}));
    auto db = volume->openDatabase("Types", std::nullopt);
    Record written;
    for (const auto& p : properties)
        written.add(p.id, p.value);
    const RecordId id = db->writeNew(written);
    ASSERT_NE(id, 0u);

    // The lambda returns void so that ASSERT can be used in it; a failure there leaves the lambda,
    // not the test. It takes the database as an argument because it runs twice: on the one that
    // wrote the record, and on one opened after the store was closed.
    const auto check = [&](Database& d) {
        ASSERT_EQ(d.seekToId(id), id);
        Record read;
        ASSERT_TRUE(d.readCurrent(read));
        // The count comes first because the loop only looks for the wanted properties and would
        // not notice an extra one.
        ASSERT_EQ(read.properties().size(), properties.size());
        for (const auto& p : properties) {
            const Value* v = read.find(p.id);
            ASSERT_NE(v, nullptr) << p.id;
            EXPECT_EQ(typeOf(*v), typeOf(p.value)) << p.id;
            EXPECT_EQ(*v, p.value) << p.id;
        }
        // Comparing doubles with == takes -0.0 and 0.0 as equal, so the loop above cannot see a
        // lost sign.
        EXPECT_TRUE(std::signbit(std::get<double>(*read.find(0x000B)))) << "-0.0 keeps its sign";
    };
    check(*db);
    // The object belongs to the volume that reopen is about to close, so it is let go first.
    db.reset();
    reopen();
    check(*volume->openDatabase("Types", std::nullopt));
}

TEST_P(ObjectStore, AWriteOverStoresExactlyTheNewRecordWhateverItSharesWithTheOld)
{
    // A write over the record just read sets only the properties that differ; each case is the
    // record before and after, and after it must read back exactly, sign of zero included.
    struct Case {
        const char* what;
        std::vector<Property> before, after;
    };
    // Zero is tried under realProperty, which is a sort order, and under 0x7010, which is not. All
    // cases share one database, so 0x7010 has to stay F64 throughout: its first write fixes its
    // type.
    const std::vector<Case> cases = {
        {"the same record", {{numberProperty, 1}, {realProperty, 2.5}}, {{numberProperty, 1}, {realProperty, 2.5}}},
        {"-0.0 over 0.0", {{numberProperty, 1}, {realProperty, 0.0}, {0x7010, 0.0}},
         {{numberProperty, 1}, {realProperty, -0.0}, {0x7010, -0.0}}},
        {"0.0 over -0.0", {{numberProperty, 1}, {0x7010, -0.0}}, {{numberProperty, 1}, {0x7010, 0.0}}},
        {"a sort property changed", {{numberProperty, 1}, {textProperty, std::u16string(u"a")}},
         {{numberProperty, 1}, {textProperty, std::u16string(u"b")}}},
        {"one left out", {{numberProperty, 1}, {otherProperty, std::int32_t(4)}}, {{numberProperty, 1}}},
        {"one added", {{numberProperty, 1}}, {{numberProperty, 1}, {shortProperty, std::int16_t(3)}}},
        {"a new property", {{numberProperty, 1}}, {{numberProperty, 1}, {0x7011, std::u16string(u"new")}}},
        {"all left out", {{numberProperty, 1}, {0x7010, 1.0}}, {}},
    };
    // Records of earlier cases stay in "Things", so each case finds its own by id. seekFirst would
    // soon land on another case's record.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto db = open();
        Record before;
        for (const auto& p : c.before)
            before.add(p.id, p.value);
        const RecordId id = db->writeNew(before);
        ASSERT_NE(id, 0u);
        // writeNew does not move the cursor, and writeOverCurrent acts on the current record, so
        // the seek has to stand between them.
        ASSERT_EQ(db->seekToId(id), id);
        Record after;
        for (const auto& p : c.after)
            after.add(p.id, p.value);
        ASSERT_TRUE(db->writeOverCurrent(after));
        db.reset();
        reopen();
        db = open();
        ASSERT_EQ(db->seekToId(id), id);
        Record read;
        ASSERT_TRUE(db->readCurrent(read));
        // Catches a property that should have been dropped. In "one left out" the old
        // otherProperty would make the count 2 instead of 1, while the loop below would find
        // nothing wrong.
        ASSERT_EQ(read.properties().size(), c.after.size());
        for (const auto& p : c.after) {
            const Value* v = read.find(p.id);
            ASSERT_NE(v, nullptr) << p.id;
            EXPECT_EQ(*v, p.value) << p.id;
            // Only doubles have a sign that == overlooks. Without this check, a write that skips
            // "equal" properties could keep 0.0 where -0.0 was asked for and still pass.
            if (const auto* number = std::get_if<double>(&p.value)) {
                EXPECT_EQ(std::signbit(std::get<double>(*v)), std::signbit(*number)) << p.id;
            }
        }
    }
}

TEST_P(ObjectStore, RecordsThatBreakThePropertyTypesAreRefused)
{
    auto db = open();
    ASSERT_NE(db->writeNew(makeRecord({{otherProperty, std::int32_t(1)}})), 0u); // fixes otherProperty as I32
    const Record refused[] = {
        makeRecord({{numberProperty, std::int16_t(1)}}),                       // a sort order's type
        makeRecord({{otherProperty, std::u16string(u"1")}}),                   // the type of its first write
        makeRecord({{numberProperty, 1}, {numberProperty, 2}}),                // one property twice
        makeRecord({{0x4200, 1}, {0x4200, 2}}),                                // twice, and new
        makeRecord({{realProperty, std::numeric_limits<double>::quiet_NaN()}}), // would read back missing
    };
    // Each bad record is tried as a new one and as a write over a good one, since both ways in
    // must apply the same rules.
    for (const auto& record : refused) {
        EXPECT_EQ(db->writeNew(record), 0u);
        // The good record has no numberProperty and so sorts last. Had a refused record with a
        // number been stored, it would come first and this would not give 1. The seek also makes
        // the good record current for the write over.
        ASSERT_EQ(db->seekFirst(), 1u);
        EXPECT_FALSE(db->writeOverCurrent(record));
    }
    EXPECT_EQ(enumerate(*db).size(), 1u);
    Record r;
    db->seekFirst();
    ASSERT_TRUE(db->readCurrent(r));
    EXPECT_EQ(*r.find(otherProperty), Value(std::int32_t(1))) << "a refused write over leaves the record";
}

TEST_P(ObjectStore, EachSortOrderEnumeratesWithTiesInIdOrderAndMissingLast)
{
    auto db = open();
    const double inf = std::numeric_limits<double>::infinity();
    // Column by column: I32, TEXT, F64, I16; a missing cell is a property the record lacks.
    struct Row {
        std::optional<std::int32_t> number;
        std::optional<std::u16string> text;
        std::optional<double> real;
        std::optional<std::int16_t> shortNumber;
    };
    const Row rows[] = {
        /* 0 */ {5, u"b", 2.5, -1},
        /* 1 */ {-3, u"B", -0.5, {}},
        /* 2 */ {5, {}, 2.5, 7},
        /* 3 */ {{}, u"a", 1e300, -1},
        /* 4 */ {0, u"\u00e9", -inf, 32767},
        /* 5 */ {5, u"ab", 2.5, -32768},
        /* 6 */ {{}, u"\U0001F600", {}, {}}, // high surrogate 0xD83D: before U+FFFD in 16-bit order
        /* 7 */ {{}, u"\uFFFD", {}, {}},
    };
    // Turns row numbers into record ids: the tables below speak of rows, the database of ids. Rows
    // are written in their listed order, so a smaller row number means a smaller id.
    std::vector<RecordId> ids;
    for (const auto& row : rows) {
        Record r;
        if (row.number)
            r.add(numberProperty, *row.number);
        if (row.text)
            r.add(textProperty, *row.text);
        if (row.real)
            r.add(realProperty, *row.real);
        if (row.shortNumber)
            r.add(shortProperty, *row.shortNumber);
        ids.push_back(db->writeNew(r));
        ASSERT_NE(ids.back(), 0u);
    }
    const std::map<std::optional<PropertyId>, std::vector<int>> expected = {
        {numberProperty, {1, 4, 0, 2, 5, 3, 6, 7}},
        {textProperty, {1, 3, 5, 0, 4, 6, 7, 2}},
        {realProperty, {4, 1, 0, 2, 5, 3, 6, 7}},
        {shortProperty, {5, 0, 3, 2, 4, 1, 6, 7}},
        {std::nullopt, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& [sort, rowOrder] : expected) {
        std::vector<RecordId> want;
        for (int i : rowOrder)
            want.push_back(ids[i]);
        auto sorted = open(sort);
        ASSERT_NE(sorted, nullptr);
        EXPECT_EQ(enumerate(*sorted), want) << (sort ? *sort : 0);
        EXPECT_EQ(sorted->seekNext(), 0u) << "past the end stays there";
        EXPECT_EQ(sorted->currentId(), 0u);
    }
}

// What readAll hands out, as (id, the asked properties read back as values) per record.
using ReadAllRows = std::vector<std::pair<RecordId, std::vector<std::optional<Value>>>>;

// Copies what the visitor is shown into values of its own, so rows can be compared after the read
// has ended. The views arrive in the order the properties were asked for, with absent ones marked,
// so the position in a row identifies the property. The default for stopAfter means reading to the
// end.
ReadAllRows readAllOf(Database& db, std::span<const PropertyId> properties, std::size_t stopAfter = SIZE_MAX)
{
    ReadAllRows rows;
    const bool read = db.readAll(properties, [&](RecordId id, std::span<const PropertyView> views) {
        std::vector<std::optional<Value>> values;
        for (const PropertyView& view : views) {
            if (!view.present) {
                values.emplace_back();
                continue;
            }
            switch (view.type) {
            // The integer types share view.number; the cast back to 16 bits makes the value an I16
            // again, without which it would not equal the one the cursor reads.
            case PropertyType::I16: values.emplace_back(std::int16_t(view.number)); break;
            case PropertyType::I32: values.emplace_back(view.number); break;
            case PropertyType::Text: values.emplace_back(std::u16string(view.text)); break;
            case PropertyType::F64: values.emplace_back(view.amount); break;
            }
        }
        rows.emplace_back(id, std::move(values));
        // Returning false ends the read, but the row is already stored. With stopAfter 3 the third
        // call stores its row, finds 3 < 3 false and stops, leaving 3 rows. Ending early still
        // counts as a successful read.
        return rows.size() < stopAfter;
    });
    EXPECT_TRUE(read);
    return rows;
}

// The same through the cursor: the records in id order, each read whole.
ReadAllRows readOneByOne(Database& db, std::span<const PropertyId> properties)
{
    ReadAllRows rows;
    // An id of 0 means the end, which works because no record has that id. The order is that of
    // the database passed in, so the caller must open it without a sort property to get id order.
    for (RecordId id = db.seekFirst(); id != 0; id = db.seekNext()) {
        Record record;
        EXPECT_TRUE(db.readCurrent(record));
        std::vector<std::optional<Value>> values;
        for (PropertyId property : properties) {
            const Value* value = record.find(property);
            values.push_back(value ? std::optional<Value>(*value) : std::nullopt);
        }
        rows.emplace_back(id, std::move(values));
    }
    return rows;
}

TEST_P(ObjectStore, ReadAllGivesEveryRecordInIdOrderAsTheCursorReadsIt)
{
    // A few records, and enough that the store file shares the read among reader threads; each
    // with every type, some properties missing, texts of all lengths and one past 16-bit codes.
    const PropertyId asked[] = {otherProperty, textProperty, numberProperty, 0x4199, realProperty, shortProperty};
    for (const std::size_t count : {std::size_t(5), std::size_t(40000)}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(volume->createDatabase("Many " + std::to_string(count), typeId, fourOrders));
        auto db = volume->openDatabase("Many " + std::to_string(count), numberProperty);
        {
            // One batch for all the writes. The inner block ends it before the reads, which
            // therefore see committed records.
            Volume::Batch batch(*volume);
            for (std::size_t i = 0; i < count; ++i) {
                Record r;
                // Scatters the keys over -500 to 499 so that key order differs from id order:
                // record 1 gets 919 - 500 = 419 and record 2 gets 838 - 500 = 338. readAll runs on
                // a database opened by this key and must still go by id.
                r.add(numberProperty, std::int32_t(i * 7919 % 1000) - 500);
                // The repeated part is 0 to 69 characters long, and the last character takes two
                // 16-bit units, giving 2 to 71 units. Every third record, starting with the first,
                // has no text.
                if (i % 3 != 0)
                    r.add(textProperty, std::u16string(i % 70, char16_t(u'a' + i % 26)) + u"\U0001F600");
                if (i % 5 != 0)
                    r.add(realProperty, i % 2 ? -0.0 : double(i) / 3);
                r.add(shortProperty, std::int16_t(-32768 + std::int32_t(i % 65536)));
                // An empty text is not a missing one: record 0 must give a present, empty value
                // and record 1 an absent one. otherProperty can be text here because types are
                // fixed per database; elsewhere it is I32.
                if (i % 11 == 0)
                    r.add(otherProperty, u"");
                ASSERT_NE(db->writeNew(r), 0u);
            }
            ASSERT_TRUE(batch.commit());
        }
        auto byId = volume->openDatabase("Many " + std::to_string(count), std::nullopt);
        // The cursor's answer serves as the yardstick. readAll is then called on the database
        // sorted by number, so the two agree only if readAll ignores that order.
        const ReadAllRows expected = readOneByOne(*byId, asked);
        ASSERT_EQ(expected.size(), count);
        const ReadAllRows read = readAllOf(*db, asked);
        ASSERT_EQ(read.size(), count);
        EXPECT_TRUE(read == expected);
        // Record 1 is odd and not a multiple of 5, so it holds -0.0 under realProperty, the fifth
        // id asked for. The comparison above would accept 0.0 as well.
        EXPECT_TRUE(std::signbit(std::get<double>(*read[1].second[4]))) << "-0.0 stays negative";
        EXPECT_EQ(db->count(), count);
        EXPECT_EQ(readAllOf(*db, asked, 3).size(), 3u) << "the visitor ends the read";
    }
}

TEST_P(ObjectStore, ReadAllInsideABatchSeesTheBatchsOwnWrites)
{
    auto db = open();
    // Not committed, so these records exist only for the batch. A read that went to the committed
    // state would find none of them. The batch is declared after db and so ends before it.
    Volume::Batch batch(*volume);
    for (std::int32_t key = 0; key < 40000; ++key)
        ASSERT_NE(db->writeNew(makeRecord({{numberProperty, key}})), 0u);
    const PropertyId asked[] = {numberProperty};
    const ReadAllRows read = readAllOf(*db, asked);
    ASSERT_EQ(read.size(), 40000u);
    // Ids rise in the order of writing, so the last row must hold the last key. A matching count
    // alone would not show that the tail was read.
    EXPECT_EQ(std::get<std::int32_t>(*read.back().second[0]), 39999);
}

TEST_P(ObjectStore, SeekValueFindsEveryRecordWithThatValueInOrder)
{
    auto db = open();
    // In number order this is 3, then 5 three times (ids[0], ids[2], ids[4]), then 7. The text
    // record lacks the number and comes last.
    const auto ids = writeKeys(*db, {5, 3, 5, 7, 5});
    const RecordId text = db->writeNew(makeRecord({{textProperty, std::u16string(u"ab")}}));

    EXPECT_EQ(db->seekNextValue(), 0u) << "nothing sought yet";
    EXPECT_EQ(db->seekFirstValue(std::int32_t(5)), ids[0]);
    EXPECT_EQ(db->seekNextValue(), ids[2]);
    EXPECT_EQ(db->seekNextValue(), ids[4]);
    // After the third five the search ends although 7 still follows: seekNextValue does not run on
    // into other values. It also leaves no current record.
    EXPECT_EQ(db->seekNextValue(), 0u);
    EXPECT_EQ(db->currentId(), 0u);
    EXPECT_EQ(db->seekFirstValue(std::int32_t(7)), ids[3]);
    EXPECT_EQ(db->seekNext(), text) << "a value seek leaves an ordinary place behind";
    EXPECT_EQ(db->seekFirstValue(std::int32_t(4)), 0u);
    EXPECT_EQ(db->seekFirstValue(std::int16_t(5)), 0u) << "the value has the sort property's type";

    auto byText = open(textProperty);
    EXPECT_EQ(byText->seekFirstValue(std::u16string(u"ab")), text);
    EXPECT_EQ(byText->seekNextValue(), 0u);
    EXPECT_EQ(byText->seekFirstValue(std::u16string(u"AB")), 0u) << "text compares case-sensitively";
    EXPECT_EQ(open(std::nullopt)->seekFirstValue(std::int32_t(5)), 0u) << "no sort order, no values";

    // Deleting each found record in turn, as a cascade does, still finds the next one.
    std::vector<RecordId> deleted;
    // Deleting the found record leaves nothing current, yet the search keeps its place and value,
    // so the next call gives the following five. Without that, such a loop would stop after one
    // record.
    for (RecordId id = db->seekFirstValue(std::int32_t(5)); id != 0; id = db->seekNextValue()) {
        EXPECT_TRUE(db->deleteRecord(id));
        deleted.push_back(id);
    }
    EXPECT_EQ(deleted, (std::vector<RecordId>{ids[0], ids[2], ids[4]}));
    EXPECT_EQ(enumerate(*db), (std::vector<RecordId>{ids[1], ids[3], text}));
}

TEST_P(ObjectStore, SeekToIdMakesTheRecordCurrentAndEnumerationGoesOnFromIt)
{
    auto db = open();
    // By number the order is ids[1], ids[2], ids[0], so the steps below cannot be mistaken for id
    // order.
    const auto ids = writeKeys(*db, {30, 10, 20});
    EXPECT_EQ(db->seekToId(ids[1]), ids[1]);
    EXPECT_EQ(db->currentId(), ids[1]);
    EXPECT_EQ(keyOfCurrent(*db), 10);
    EXPECT_EQ(db->seekNext(), ids[2]);
    EXPECT_EQ(db->seekNext(), ids[0]);
    // A failed seek by id clears the current record and leaves no place to go on from, so seekNext
    // gives 0 too. This differs from deleting the current record, after which seekNext finds its
    // follower.
    EXPECT_EQ(db->seekToId(ids[2] + 100), 0u);
    EXPECT_EQ(db->currentId(), 0u);
    EXPECT_EQ(db->seekNext(), 0u);
    EXPECT_EQ(db->seekToId(0), 0u);
    Record r;
    EXPECT_FALSE(db->readCurrent(r));
    EXPECT_FALSE(db->writeOverCurrent(makeRecord({{numberProperty, 1}})));
    EXPECT_EQ(open()->seekNext(), ids[1]) << "a fresh database stands before its first record";
}

TEST_P(ObjectStore, TheCursorSurvivesWritesOverAndDeletionsOfTheCurrentRecord)
{
    auto db = open();
    const auto ids = writeKeys(*db, {10, 20, 30, 40});

    // Write over: the record stays current at its new place.
    ASSERT_EQ(db->seekToId(ids[1]), ids[1]);
    // The key goes from 20 to 35, so the order becomes 10, 30, 35, 40. The next record is then the
    // 40; a cursor left at the old place would give the 30.
    ASSERT_TRUE(db->writeOverCurrent(makeRecord({{numberProperty, 35}, {otherProperty, 1}})));
    EXPECT_EQ(db->currentId(), ids[1]);
    EXPECT_EQ(keyOfCurrent(*db), 35);
    EXPECT_EQ(db->seekNext(), ids[3]);
    EXPECT_EQ(enumerate(*db), (std::vector<RecordId>{ids[0], ids[2], ids[1], ids[3]}));

    // Writing over with fewer properties drops the others.
    ASSERT_EQ(db->seekToId(ids[1]), ids[1]);
    ASSERT_TRUE(db->writeOverCurrent(makeRecord({{otherProperty, 2}})));
    Record r;
    ASSERT_TRUE(db->readCurrent(r));
    EXPECT_EQ(r.find(numberProperty), nullptr);
    EXPECT_EQ(db->seekNext(), 0u) << "lacking the sort property it went to the end";

    // Delete the current record: no current record, and the next one follows.
    ASSERT_EQ(db->seekFirst(), ids[0]);
    ASSERT_EQ(db->seekNext(), ids[2]);
    EXPECT_TRUE(db->deleteRecord(ids[2]));
    EXPECT_EQ(db->currentId(), 0u);
    EXPECT_FALSE(db->readCurrent(r));
    EXPECT_FALSE(db->writeOverCurrent(makeRecord({{numberProperty, 1}})));
    EXPECT_FALSE(db->deleteRecord(ids[2])) << "already gone";
    EXPECT_FALSE(db->deleteRecord(0));
    EXPECT_EQ(db->seekNext(), ids[3]);
    EXPECT_EQ(db->seekToId(ids[2]), 0u);

    // A new record does not move the cursor, and the next seek sees it.
    ASSERT_EQ(db->seekFirst(), ids[0]);
    // 15 falls between the current 10 and the 40, so the very next seek must find it. A cursor
    // that had already settled on its next record would skip it.
    const auto added = writeKeys(*db, {15});
    EXPECT_EQ(db->currentId(), ids[0]);
    EXPECT_EQ(db->seekNext(), added[0]);
}

TEST_P(ObjectStore, WritingSomePropertiesOfARecordLeavesItsOthersAndTheCursorAlone)
{
    auto db = open();
    const auto ids = writeKeys(*db, {10, 20, 30, 40});
    ASSERT_EQ(db->seekToId(ids[1]), ids[1]);
    ASSERT_TRUE(db->writeOverCurrent(makeRecord({{numberProperty, 20}, {otherProperty, 1}, {realProperty, 2.5}})));

    // Another record's property, one the table has no column for yet, and one that changes.
    ASSERT_TRUE(db->writeProperties(ids[2], makeRecord({{0x7012, std::u16string(u"new")}, {otherProperty, 9}})));
    // Unlike writeOverCurrent, this names only what changes: the number 20 and the real 2.5 must
    // survive, as the table further down checks after reopening.
    ASSERT_TRUE(db->writeProperties(ids[1], makeRecord({{otherProperty, 2}})));
    EXPECT_EQ(db->currentId(), ids[1]);
    EXPECT_EQ(db->seekNext(), ids[2]) << "the cursor stayed where it was";
    // Three refusals: id 0, an id without a record, and a text for a property already fixed as
    // I32. The failed writes must not create a record or alter ids[0].
    EXPECT_FALSE(db->writeProperties(0, makeRecord({{otherProperty, 3}})));
    EXPECT_FALSE(db->writeProperties(ids[3] + 100, makeRecord({{otherProperty, 3}})));
    EXPECT_FALSE(db->writeProperties(ids[0], makeRecord({{otherProperty, std::u16string(u"wrong type")}})));

    // A sort property written moves the record in that order; the current one stays current there.
    ASSERT_EQ(db->seekToId(ids[0]), ids[0]);
    // Moves the record from 10 to 25, giving the order 20, 25, 30, 40. From its new place the next
    // is the 30 (ids[2]); from the old one it would be the 20 (ids[1]).
    ASSERT_TRUE(db->writeProperties(ids[0], makeRecord({{numberProperty, 25}})));
    EXPECT_EQ(db->currentId(), ids[0]);
    EXPECT_EQ(db->seekNext(), ids[2]);

    db.reset();
    reopen();
    db = open(std::nullopt);
    const std::vector<std::vector<Property>> expected = {
        {{numberProperty, 25}},
        {{numberProperty, 20}, {otherProperty, 2}, {realProperty, 2.5}},
        {{numberProperty, 30}, {0x7012, std::u16string(u"new")}, {otherProperty, 9}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(db->seekToId(ids[i]), ids[i]);
        Record read;
        ASSERT_TRUE(db->readCurrent(read));
        EXPECT_EQ(read.properties().size(), expected[i].size());
        for (const auto& p : expected[i]) {
            const Value* v = read.find(p.id);
            ASSERT_NE(v, nullptr) << p.id;
            EXPECT_EQ(*v, p.value) << p.id;
        }
    }
    EXPECT_EQ(enumerate(*open()), (std::vector<RecordId>{ids[1], ids[0], ids[2], ids[3]}));
}

// A run of ids written at once: each record of it gets the properties and keeps its others; a
// run that reaches past the records (or starts at 0) writes none of them.
TEST_P(ObjectStore, WritingPropertiesOfARunOfRecords)
{
    auto db = open();
    const auto ids = writeKeys(*db, {10, 20, 30, 40});
    // A run is given by its first and last id, both included, so the test only makes sense if the
    // four ids are consecutive.
    ASSERT_EQ(ids[3], ids[0] + 3);
    ASSERT_TRUE(db->writePropertiesOfRun(ids[1], ids[2], makeRecord({{otherProperty, 7}})));
    // The run starts at a real record and ends one past the last. It must fail as a whole: ids[2]
    // keeps its 7 and ids[3] gets nothing, so no 8 turns up in the loop below.
    EXPECT_FALSE(db->writePropertiesOfRun(ids[2], ids[3] + 1, makeRecord({{otherProperty, 8}})));
    EXPECT_FALSE(db->writePropertiesOfRun(0, ids[0], makeRecord({{otherProperty, 8}})));
    EXPECT_FALSE(db->writePropertiesOfRun(ids[2], ids[1], makeRecord({{otherProperty, 8}})));

    db.reset();
    reopen();
    db = open(std::nullopt);
    const std::int32_t keys[] = {10, 20, 30, 40};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(db->seekToId(ids[i]), ids[i]);
        Record read;
        ASSERT_TRUE(db->readCurrent(read));
        EXPECT_EQ(*read.find(numberProperty), Value(keys[i]));
        const Value* other = read.find(otherProperty);
        if (i == 1 || i == 2) {
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(*other, Value(7));
        } else {
            EXPECT_EQ(other, nullptr);
        }
    }
}

TEST_P(ObjectStore, RecordsReadAheadGiveWayToWritesMadeThroughAnotherDatabase)
{
    auto db = open();
    std::vector<RecordId> ids;
    for (std::int32_t key = 0; key < 200; ++key)
        ids.push_back(db->writeNew(makeRecord({{numberProperty, key * 10}})));
    // Walk far enough that pages of many records have been read ahead.
    RecordId id = db->seekFirst();
    // The first seek stands on key 0, and 100 steps more reach ids[100] with key 1000.
    for (int i = 0; i < 100; ++i)
        id = db->seekNext();
    ASSERT_EQ(id, ids[100]);

    auto other = open();
    // The changes fall just after the walking cursor: 1005 is new, 1010 is deleted, and 1020
    // becomes 1021, still before 1030. The walk must therefore go 1005, 1021, 1030. One record
    // added and one removed leaves 200.
    const auto between = other->writeNew(makeRecord({{numberProperty, 1005}}));
    ASSERT_TRUE(other->deleteRecord(ids[101]));
    ASSERT_EQ(other->seekToId(ids[102]), ids[102]);
    ASSERT_TRUE(other->writeOverCurrent(makeRecord({{numberProperty, 1021}, {otherProperty, 7}})));

    EXPECT_EQ(db->seekNext(), between);
    EXPECT_EQ(db->seekNext(), ids[102]);
    Record r;
    ASSERT_TRUE(db->readCurrent(r));
    EXPECT_EQ(*r.find(otherProperty), Value(std::int32_t(7))) << "the record as written, not as read ahead";
    EXPECT_EQ(db->seekNext(), ids[103]);
    EXPECT_EQ(enumerate(*db).size(), 200u);
}

TEST_P(ObjectStore, EverythingIsThereAfterClosingAndReopening)
{
    auto db = open();
    const auto ids = writeKeys(*db, {3, 1, 2});
    ASSERT_EQ(db->seekToId(ids[0]), ids[0]);
    ASSERT_TRUE(db->writeOverCurrent(makeRecord({{numberProperty, 3}, {shortProperty, std::int16_t(9)},
                                                  {0x7001, std::u16string(u"new column")}})));
    // The record with the highest id goes, which sets up the last check: taking the highest id
    // left plus one would hand out ids[2] a second time.
    ASSERT_TRUE(db->deleteRecord(ids[2]));
    ASSERT_TRUE(volume->createDatabase("Empty", typeId, {}));
    db.reset();
    reopen();
    EXPECT_TRUE(volume->exists("Empty"));
    db = open(shortProperty);
    ASSERT_NE(db, nullptr) << "sort orders are kept";
    // ids[0] is the only one with a shortProperty, so it comes first and ids[1] follows among
    // those lacking it.
    EXPECT_EQ(enumerate(*db), (std::vector<RecordId>{ids[0], ids[1]}));
    ASSERT_EQ(db->seekFirst(), ids[0]);
    Record r;
    ASSERT_TRUE(db->readCurrent(r));
    EXPECT_EQ(*r.find(shortProperty), Value(std::int16_t(9)));
    EXPECT_EQ(*r.find(0x7001), Value(std::u16string(u"new column")));
    EXPECT_EQ(db->writeNew(makeRecord({{0x7001, std::int32_t(1)}})), 0u) << "its type is kept too";
    const RecordId next = db->writeNew(makeRecord({{numberProperty, 4}}));
    EXPECT_GT(next, ids[2]) << "ids are not handed out again";
}

TEST_P(ObjectStore, ADatabaseOutlivingItsVolumeFailsQuietly)
{
    auto db = open();
    writeKeys(*db, {1});
    // The database object stays alive while its volume goes. Its calls must then report failure
    // through their usual results, reads included, rather than reach for the closed store.
    volume.reset();
    Record r;
    EXPECT_EQ(db->seekFirst(), 0u);
    EXPECT_EQ(db->seekToId(1), 0u);
    EXPECT_FALSE(db->readCurrent(r));
    EXPECT_EQ(db->writeNew(makeRecord({{numberProperty, 2}})), 0u);
    EXPECT_FALSE(db->deleteRecord(1));
    EXPECT_FALSE(db->deleteDatabase());
}

// Batches ---------------------------------------------------------------------------------------

TEST_P(ObjectStore, ACommittedBatchLandsWhole)
{
    {
        // db is created after the batch and is therefore destroyed before it. Both are gone by the
        // time the store is reopened below, which shows whether the commit reached the file.
        Volume::Batch batch(*volume);
        auto db = open();
        for (std::int32_t key = 0; key < 100; ++key)
            ASSERT_NE(db->writeNew(makeRecord({{numberProperty, key}, {0x7002, double(key)}})), 0u);
        EXPECT_EQ(enumerate(*db).size(), 100u) << "the batch sees its own writes";
        ASSERT_TRUE(volume->createDatabase("Made in a batch", typeId, {}));
        ASSERT_TRUE(batch.commit());
        EXPECT_FALSE(batch.commit()) << "a batch commits once";
    }
    reopen();
    EXPECT_TRUE(volume->exists("Made in a batch"));
    EXPECT_EQ(enumerate(*open()).size(), 100u);
}

TEST_P(ObjectStore, AnAbandonedBatchLandsNothing)
{
    // Made before the batch, so that its deletion inside the batch is a change to be undone. The
    // database made inside must vanish instead.
    ASSERT_TRUE(volume->createDatabase("Doomed", typeId, {}));
    auto db = open();
    const auto kept = writeKeys(*db, {1, 2});
    {
        // The block ends without a commit, and the batch's destructor takes everything back: new
        // records, a deletion, a new property with its type, and whole databases made or deleted.
        Volume::Batch batch(*volume);
        writeKeys(*db, {3, 4});
        ASSERT_NE(db->writeNew(makeRecord({{0x7003, std::u16string(u"new column")}})), 0u);
        ASSERT_TRUE(db->deleteRecord(kept[0]));
        ASSERT_TRUE(volume->createDatabase("Made in a batch", typeId, {}));
        ASSERT_TRUE(volume->openDatabase("Doomed", std::nullopt)->deleteDatabase());
    }
    EXPECT_EQ(enumerate(*db), kept) << "the database opened before the batch reads on";
    EXPECT_FALSE(volume->exists("Made in a batch"));
    EXPECT_TRUE(volume->exists("Doomed"));
    EXPECT_NE(db->writeNew(makeRecord({{0x7003, std::int32_t(1)}})), 0u) << "the column went with the batch";
    reopen();
    // The two kept records plus the one written after the batch.
    EXPECT_EQ(enumerate(*open()).size(), 3u);
}

TEST_P(ObjectStore, AnInnerBatchJoinsTheOutermost)
{
    auto db = open();
    {
        Volume::Batch outer(*volume);
        writeKeys(*db, {1});
        {
            Volume::Batch inner(*volume);
            writeKeys(*db, {2});
            // An inner commit succeeds but only hands its writes to the outer batch; they land
            // when that one commits.
            EXPECT_TRUE(inner.commit());
        }
        ASSERT_TRUE(outer.commit());
    }
    EXPECT_EQ(enumerate(*db).size(), 2u);

    {
        Volume::Batch outer(*volume);
        writeKeys(*db, {3});
        {
            Volume::Batch inner(*volume);
            writeKeys(*db, {4});
        } // abandoned: the whole can no longer land
        // Once an inner batch is abandoned, writes and creations fail for the rest of the outer
        // one. Letting them succeed would promise something that can no longer be kept.
        EXPECT_EQ(db->writeNew(makeRecord({{numberProperty, 5}})), 0u);
        EXPECT_FALSE(volume->createDatabase("Late", typeId, {}));
        EXPECT_FALSE(outer.commit());
    }
    // Still the records 1 and 2 from the first half. The 3 written before the inner batch is lost
    // with it, as the two are one unit.
    EXPECT_EQ(enumerate(*db).size(), 2u);
    EXPECT_NE(db->writeNew(makeRecord({{numberProperty, 6}})), 0u) << "writes work again after the batch";
    EXPECT_EQ(enumerate(*db).size(), 3u);
}

// Failing writes -------------------------------------------------------------------------------

// Another connection holding the write lock makes every write of ours fail as a full disk or
// an I/O error would: with a result, and without a trace in the file.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& file)
    {
        EXPECT_EQ(sqlite3_open((file).c_str(), &db_), SQLITE_OK);
        // IMMEDIATE takes SQLite's write lock at once. A plain BEGIN would wait until this
        // connection's first write, which does not come, and the store's writes would go through.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock()
    {
        // Ends the transaction, and with it the lock, before the connection closes. The tests use
        // this by letting the object go out of scope.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_P(ObjectStore, FailingWritesGiveFailureAndLeaveNoTrace)
{
    if (GetParam() == Engine::Memory)
        GTEST_SKIP() << "the lock is the store file's";
    ASSERT_TRUE(volume->createDatabase("Doomed", typeId, {}));
    auto db = open();
    const auto ids = writeKeys(*db, {1, 2, 3});
    // The cursor is placed before the lock is taken. The checks at the end of the locked block
    // then show that the failed writes neither moved it nor changed its record.
    ASSERT_EQ(db->seekToId(ids[1]), ids[1]);
    {
        WriteLock lock(folder.path() / "store.sqlite");
        EXPECT_EQ(db->writeNew(makeRecord({{numberProperty, 4}})), 0u);
        EXPECT_EQ(db->writeNew(makeRecord({{0x7004, std::u16string(u"new column")}})), 0u);
        EXPECT_FALSE(db->writeOverCurrent(makeRecord({{numberProperty, 5}})));
        EXPECT_FALSE(db->writeProperties(ids[0], makeRecord({{numberProperty, 5}})));
        EXPECT_FALSE(db->deleteRecord(ids[0]));
        EXPECT_FALSE(volume->createDatabase("New", typeId, {}));
        EXPECT_FALSE(volume->openDatabase("Doomed", std::nullopt)->deleteDatabase());
        {
            // A failed write dooms the batch around it, so the commit must report failure too and
            // not pass for an empty success.
            Volume::Batch batch(*volume);
            EXPECT_EQ(db->writeNew(makeRecord({{numberProperty, 6}})), 0u);
            EXPECT_FALSE(batch.commit());
        }
        EXPECT_EQ(db->currentId(), ids[1]) << "reads still work";
        EXPECT_EQ(keyOfCurrent(*db), 2);
        EXPECT_EQ(db->seekNext(), ids[2]);
    }
    EXPECT_EQ(enumerate(*db), ids);
    EXPECT_FALSE(volume->exists("New"));
    EXPECT_TRUE(volume->exists("Doomed"));
    // The refused write tried 0x7004 as text. Accepting it as I32 now shows that neither the
    // column nor its type was kept.
    EXPECT_NE(db->writeNew(makeRecord({{0x7004, std::int32_t(1)}})), 0u) << "no column was left behind";
    EXPECT_NE(db->writeNew(makeRecord({{numberProperty, 7}})), 0u);
}

// Runs every TEST_P above once per engine. The lambda makes the name end in File or Memory, where
// GoogleTest would otherwise use the parameter's index.
INSTANTIATE_TEST_SUITE_P(Engines, ObjectStore, ::testing::Values(Engine::File, Engine::Memory),
                         [](const auto& info) { return info.param == Engine::File ? "File" : "Memory"; });

// A plain TEST, since a Record needs no volume and the engine makes no difference to it.
TEST(ObjectStoreRecord, AFilledRecordFilledAgainHoldsExactlyTheNewValues)
{
    // One record serves one write after another: each fill must leave exactly what a record made
    // afresh would hold, whatever the one before left in each place.
    Record reused;
    // Writes the properties to places 0, 1, 2 and so on, over whatever is there, and then cuts the
    // record to that many. Skipping keepFirst would leave old entries behind: the third fill has
    // one property after a fill with four.
    const auto fill = [&](const std::vector<Property>& properties) {
        std::size_t position = 0;
        for (const Property& p : properties) {
            // Text goes in as a view and the other types by value. The if constexpr is needed
            // because the branches call put with different argument types, and the generic lambda
            // is compiled once for each type.
            std::visit([&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::u16string>)
                    reused.put(position++, p.id, std::u16string_view(value));
                else
                    reused.put(position++, p.id, value);
            }, p.value);
        }
        reused.keepFirst(position);
    };
    // Chosen so that places change type and size between fills. The second place goes from a long
    // text to an I16, is then dropped, and comes back as a longer text. The empty fill must leave
    // a record without properties.
    const std::vector<std::vector<Property>> fills = {
        {{1, std::int32_t(7)}, {2, std::u16string(u"a long text beyond any inline one")}, {3, 1.5}},
        {{1, std::u16string(u"short")}, {2, std::int16_t(-2)}, {3, 2.5}, {4, std::u16string(u"added")}},
        {{5, std::u16string(u"x")}},
        {},
        {{1, std::u16string(u"")}, {2, std::u16string(u"again longer than before, on a buffer of its own")}},
    };
    for (std::size_t i = 0; i < fills.size(); ++i) {
        SCOPED_TRACE(i);
        fill(fills[i]);
        ASSERT_EQ(reused.properties().size(), fills[i].size());
        // Compared place by place, so the order of the properties counts as well as their values.
        for (std::size_t k = 0; k < fills[i].size(); ++k) {
            EXPECT_EQ(reused.properties()[k].id, fills[i][k].id);
            EXPECT_EQ(reused.properties()[k].value, fills[i][k].value);
        }
    }
}

} // namespace
