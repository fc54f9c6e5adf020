#pragma once
// An in-memory table of transactions: the register (everything the user works with) and the
// import table (transactions waiting on the QIF import screen). Entries are kept in date order by
// Compact; a filtered view of positions serves the screens' lists.
//
// Rules for the references it hands out:
//   R1. A reference or pointer from At, FindById, FindByKey or ViewAt stays valid until the next
//       Append, Compact or Clear of this table. MarkDeleted leaves every entry where it is.
//   R2. The view holds positions into the entries. Compact and Clear move or drop entries, so they
//       empty the view; the screens fill it again through Filter or FilterBy.
//   R3. An entry is marked deleted only through MarkDeleted, never by setting its id to 0 in
//       place: Compact looks only at the entries from the first one marked or appended since the
//       last Compact, so that a save in a register of a million entries does not read them all.
//   R4. Compact may leave entries that were only deleted where they are, with id 0 and their
//       dates (holes): closing a hole in the middle of a million entries moves half a million of
//       them. Holes are dropped together once they pass a share of the table. entries(), Filter,
//       FilterBy, FindById, FindByKey and entriesWhere never show a hole; a reader that walks
//       At(0) to At(Count() - 1) skips the entries with id 0.
//   R5. The payee, account and transfer account ids of an entry are set by Append; a change of
//       them in place (as a read that derives them again does) is followed by
//       EntriesChangedInPlace, before the next Filter or FilterBy: the index by payee and by
//       account behind those two is kept up to date through Append and Compact only, and the
//       lists brought up to date from FirstChangedSince read again only what it names. For the
//       same lists, a change of flags in place only adds syncChanged, which takes no entry into
//       or out of the register's view or the holding area's.
// Invariants:
//   T1. After Compact the entries are in ascending date order (unsigned), holes included;
//       entries of one date keep the order in which they arrived.
//   T2. Once the index is up to date, each live entry's position is in the list of its payee
//       (and of whether it is a transfer) and in the list of its account, each list ascending
//       without repeats. A list may also hold positions of entries that have since moved away or
//       of holes, and positions past the end: the readers check every entry they take from it.

#include "store/Records.h"
#include "store/SplitList.h"
#include "store/TransactionFilter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm {

// Whether a change of a table is followed at once by Compact.
enum class Compaction { Later, Now };

// Matches any id in TransactionTable::Filter.
inline constexpr RecordId anyId = static_cast<RecordId>(-1);

class TransactionTable {
public:
    void Clear();
    // Makes room for that many entries in all and some more, so that a load of them allocates
    // once and the saves that follow it do not move the entries.
    void Reserve(std::size_t count);
    // Copies the record to the end.
    void Append(const Transaction& record, Compaction compaction);
    // Marks the entry with that id as deleted (id 0); Compact drops it.
    void MarkDeleted(RecordId id, Compaction compaction);
    // The same for an entry of this table already at hand.
    void MarkDeleted(Transaction& entry);
    // Drops the deleted entries (or leaves them as holes, R4) and puts the others in date order
    // (T1). Entries appended since the last Compact are merged into place, so a change of a few
    // entries costs one pass.
    void Compact();

    // The entries and holes (R4).
    std::size_t Count() const { return entries_.size(); }
    Transaction& At(std::size_t i) { return entries_[i]; }
    const Transaction& At(std::size_t i) const { return entries_[i]; }
    // The first entry with that id or key, or nullptr. An id of 0 finds nothing.
    Transaction* FindById(RecordId id);
    const Transaction* FindById(RecordId id) const;
    Transaction* FindByKey(RecordKey key);
    // Whether t is one of this table's entries.
    bool Holds(const Transaction& t) const
    {
        return !entries_.empty() && &t >= entries_.data() && &t < entries_.data() + entries_.size();
    }

    // After payee, account or transfer account ids of entries were changed in place (R5).
    void EntriesChangedInPlace();
    // Counts the changes that may move, drop or mark deleted entries (Append, MarkDeleted,
    // Compact, Clear, EntriesChangedInPlace): positions taken from the table hold while it stays.
    std::uint64_t changeCount() const { return changes_; }
    // The first position whose entry may have moved, gone or had its ids changed since the change
    // count was since: the entries before it are where they were. 0 when since lies further back
    // than the last few changes; Count() when nothing changed.
    std::size_t FirstChangedSince(std::uint64_t since) const;

    // Fills the view with the entries, in table order, whose four ids equal the given ones (anyId
    // matches anything) and whose flags share a bit with mask; gives the view's count. A payee or
    // an account given reads only its entries, through the index (T2).
    std::size_t Filter(RecordId accountId, RecordId transferAccountId, RecordId categoryId, RecordId payeeId,
                       std::uint32_t mask);
    // Fills the view with the entries, in table order, that the filter accepts. A filter by payee,
    // or else by one account, reads only that payee's or that account's entries, through the
    // index (T2).
    std::size_t FilterBy(const TransactionFilter& filter);
    // The same into positions (of the entries, for At) instead of the view, which stays as it
    // was for whoever filled it; only the entries from position from on.
    std::size_t FilterBy(const TransactionFilter& filter, std::vector<std::uint32_t>& positions, std::size_t from = 0);
    std::size_t ViewCount() const { return view_.size(); }
    // The i-th entry of the view, or nullptr outside 0..ViewCount() - 1.
    Transaction* ViewAt(std::size_t i);

    // Pointers to the entries, in table order, that accept takes (valid as R1 says).
    template <typename Accept>
    std::vector<Transaction*> entriesWhere(Accept accept)
    {
        std::vector<Transaction*> found;
        for (Transaction& t : entries_)
            if (t.id != 0 && accept(t))
                found.push_back(&t);
        return found;
    }

    // The scratch list the totals passes collect split lines into.
    SplitList& scratchSplits() { return scratch_; }

    // The entries in table order, without the holes (R4).
    class LiveEntries {
    public:
        class iterator {
        public:
            using iterator_category = std::bidirectional_iterator_tag;
            using value_type = Transaction;
            using difference_type = std::ptrdiff_t;
            using pointer = const Transaction*;
            using reference = const Transaction&;

            iterator() = default;
            iterator(const Transaction* at, const Transaction* first, const Transaction* last)
                : at_(at), first_(first), last_(last)
            {
                skipForward();
            }
            reference operator*() const { return *at_; }
            pointer operator->() const { return at_; }
            iterator& operator++()
            {
                ++at_;
                skipForward();
                return *this;
            }
            iterator operator++(int)
            {
                iterator was = *this;
                ++*this;
                return was;
            }
            iterator& operator--()
            {
                do
                    --at_;
                while (at_ != first_ && at_->id == 0);
                return *this;
            }
            iterator operator--(int)
            {
                iterator was = *this;
                --*this;
                return was;
            }
            bool operator==(const iterator& other) const { return at_ == other.at_; }

        private:
            void skipForward()
            {
                while (at_ != last_ && at_->id == 0)
                    ++at_;
            }
            const Transaction* at_ = nullptr;
            const Transaction* first_ = nullptr;
            const Transaction* last_ = nullptr;
        };
        using const_iterator = iterator;
        using reverse_iterator = std::reverse_iterator<iterator>;

        explicit LiveEntries(const std::vector<Transaction>& entries)
            : first_(entries.data()), last_(entries.data() + entries.size())
        {
        }
        iterator begin() const { return {first_, first_, last_}; }
        iterator end() const { return {last_, first_, last_}; }
        reverse_iterator rbegin() const { return reverse_iterator(end()); }
        reverse_iterator rend() const { return reverse_iterator(begin()); }
        bool empty() const { return begin() == end(); }

    private:
        const Transaction* first_;
        const Transaction* last_;
    };
    LiveEntries entries() const { return LiveEntries(entries_); }

    // Checks T1 (debug builds only).
    void assertValid() const;

private:
    template <typename Accept>
    std::size_t fillView(std::vector<std::uint32_t>& view, std::size_t from, Accept accept);
    // Which of a payee's entries a filter can take: those that are no transfer (isTransfer), or
    // all of them.
    enum class PayeeEntries { NoTransfers, All };
    // fillView over only the entries of that payee.
    template <typename Accept>
    std::size_t fillViewOfPayee(std::vector<std::uint32_t>& view, std::size_t from, RecordId payee, PayeeEntries which,
                                Accept accept);
    // fillView over only the entries of that account.
    template <typename Accept>
    std::size_t fillViewOfAccount(std::vector<std::uint32_t>& view, std::size_t from, RecordId account, Accept accept);
    // fillView over the entries of the lists of one or two keys, merged in table order.
    template <typename Accept>
    std::size_t fillViewOfKeys(std::vector<std::uint32_t>& view, std::size_t from, std::uint64_t first,
                               const std::uint64_t* second, Accept accept);

    std::vector<Transaction> entries_;
    // The id of each entry, as Append, MarkDeleted and Compact left it: FindById scans these
    // instead of the entries, a sixteenth of the memory.
    std::vector<RecordId> ids_;
    // The entries before this position are as the last Compact left them (R3).
    std::size_t settled_ = 0;
    // The count the last Compact left: the entries from it on were appended since.
    std::size_t compacted_ = 0;
    // The positions below compacted_ marked deleted since the last Compact.
    std::vector<std::size_t> holes_;
    // The holes Compact left (R4), and the position of the first of them.
    static constexpr std::size_t noHole = static_cast<std::size_t>(-1);
    std::size_t keptHoles_ = 0;
    std::size_t firstKeptHole_ = noHole;
    // Compact for a change that only deleted entries: true if they may stay as holes.
    bool keepHoles();
    // Compact for a change that deleted as many of the compacted entries as it appended (an edit):
    // false, having changed nothing, for any other.
    bool compactInPlace();
    std::vector<std::uint32_t> view_;
    SplitList scratch_;
    std::uint64_t changes_ = 0;
    // The first position each of the last few changes touched, change n in slot n % size: a ring,
    // since every Append notes one and a load appends a million.
    std::array<std::size_t, 32> recentChanges_{};
    void noteChange(std::size_t from);

    // The index (T2): the positions of the entries of each payee, the transfers apart, and of
    // each account, under one map of keys; built on the first filter by payee or account and
    // brought up to date on each one after.
    static std::uint64_t payeeKey(RecordId payee, bool transfer) { return std::uint64_t(payee) << 2 | transfer; }
    static std::uint64_t accountKey(RecordId account) { return std::uint64_t(account) << 2 | 2; }
    // The keys of the lists an entry belongs in.
    static constexpr std::size_t keysPerEntry = 2;
    static std::array<std::uint64_t, keysPerEntry> keysOf(const Transaction& t)
    {
        return {payeeKey(t.payeeId, isTransfer(t)), accountKey(t.accountId)};
    }
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> index_;
    bool indexBuilt_ = false;
    // The stretches of positions [from, to) whose entries may have changed since the index was
    // last brought up to date: kept apart, so that an edit far back in the register and the
    // append at its end do not make one stretch of all that lies between.
    std::vector<std::pair<std::size_t, std::size_t>> staleStretches_;
    // The lists' lengths together: past twice what a fresh index holds it is built anew.
    std::size_t indexedPositions_ = 0;
    void markStale(std::size_t from, std::size_t to);
    void updateIndex();
    // Puts the live entries of positions [from, to) into their lists, in place of what those
    // lists held there.
    void reindex(std::size_t from, std::size_t to);
    void buildIndex();
    void assertIndexValid() const;
};

} // namespace qm
