// The pie's aggregation finds buckets through maps built once per pass (by entity id, and for
// categories also by key for split lines), so that one pass over a large register stays linear;
// blocks with totals of their own are added through the same map by entity id.

#include "graphs/GraphData.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace qm::graphs {

namespace {

using BucketIndex = std::unordered_map<std::uint32_t, std::size_t>;

// The bucket keeps the address of the entity, not a copy, so the entity must stay in place for as
// long as the bucket's pointer is used.
template <typename Entity>
GraphBucket bucketFor(const Entity& entity, EntityKind kind)
{
    GraphBucket bucket;
    bucket.entityId = entity.id;
    bucket.entityKind = kind;
    bucket.entity = &entity;
    return bucket;
}

// Whether criteria 0 .. used - 1 differ only in their dates and those follow one another without
// a gap or an overlap, as a period series' do: a transaction then matches at most one of them, the
// one its date falls into, and one test of the other conditions and a search by date give the
// same totals as testing every criterion.
bool areConsecutivePeriods(const std::vector<TransactionFilter>& criteria, std::size_t used)
{
    if (used == 0)
        return false;
    const TransactionFilter& first = criteria.front();
    for (std::size_t j = 0; j < used; ++j) {
        const TransactionFilter& c = criteria[j];
        const bool sameOtherConditions = c.conditions == first.conditions && c.accountId == first.accountId
                                      && c.transferAccountId == first.transferAccountId
                                      && c.categoryId == first.categoryId && c.payeeId == first.payeeId
                                      && c.status == first.status && c.flagMask == first.flagMask;
        if (!(c.conditions & filterDateRange) || !sameOtherConditions || c.dateTo < c.dateFrom
            || (j > 0 && c.dateFrom != criteria[j - 1].dateTo))
            return false;
    }
    return true;
}

// The positions a pie reads: [begin, end).
struct Positions {
    std::size_t begin;
    std::size_t end;
};

// Adds into exact (by bucket) the totals of the blocks that lie whole in the positions, and through
// passOver(from, to) the entries of the rest and of the blocks without totals; gives false as soon
// as passOver does. A filter of conditions the block totals do not tell apart is passed over whole.
template <typename PassOver>
bool addBlocksAndPassOverTheRest(EntityBlockSums& blockSums, const TransactionFilter& filter, EntityKind grouping,
                                 Positions at, const BucketIndex& byId, std::vector<ExactBucketTotals>& exact,
                                 PassOver passOver)
{
    // The block totals tell apart one account from all, and the transfers from the rest.
    constexpr std::uint32_t toldApart = filterDateRange | filterAccount | filterNotTransfer;
    const bool oneAccount = filter.conditions & filterAccount;
    const bool noTransfers = filter.conditions & filterNotTransfer;
    if ((filter.conditions & ~toldApart) != 0 || (oneAccount && filter.accountId == allAccountsId)
        || (noTransfers && filter.transferAccountId != 0))
        return passOver(at.begin, at.end);
    const RecordId account = oneAccount ? filter.accountId : allAccountsId;
    const Transfers transfers = noTransfers ? Transfers::Exclude : Transfers::Include;
    std::vector<ExactBucketTotals> byEntity;
    std::size_t next = at.begin;
    for (std::size_t block = 0; block < blockSums.blockCount(); ++block) {
        const std::size_t first = blockSums.blockBegin(block);
        const std::size_t last = blockSums.blockBegin(block + 1);
        if (first < at.begin || first == last)
            continue;
        if (last > at.end)
            break;
        if (!passOver(next, first))
            return false;
        if (!blockSums.addBlock(block, account, grouping, transfers, byEntity) && !passOver(first, last))
            return false;
        next = last;
    }
    if (!passOver(next, at.end))
        return false;
    for (const auto& [id, bucket] : byId) {
        if (id < byEntity.size())
            exact[bucket].add(byEntity[id]);
    }
    return true;
}

} // namespace

FlowSwitches flowSwitches(FlowKind kind, Grouping grouping)
{
    // Grouped by category, the plain flows keep the categories whose balance has the other sign,
    // since their side's part may still be there.
    const OppositeSign plain = grouping == Grouping::ByCategory ? OppositeSign::Keep : OppositeSign::Drop;
    switch (kind) {
    case FlowKind::Expense:
        return {ShareMode::SideOnly, FlowSide::Expense, plain};
    case FlowKind::NetIncome:
        return {ShareMode::Net, FlowSide::Income, OppositeSign::Drop};
    case FlowKind::NetExpense:
        return {ShareMode::Net, FlowSide::Expense, OppositeSign::Drop};
    // Income leaves the switch for the last return, which also gives a result for a value that is
    // none of the enumerators.
    case FlowKind::Income:
        break;
    }
    return {ShareMode::SideOnly, FlowSide::Income, plain};
}

GraphData::GraphData() = default;

GraphData::~GraphData() = default;

void GraphData::resetGraph()
{
    shareTotal_ = 0;
    buckets_.clear();
    criteria_.clear();
}

void GraphData::addCriterion(const TransactionFilter& filter) { criteria_.push_back(filter); }

void GraphData::addBucket(const GraphBucket& bucket) { buckets_.push_back(bucket); }

// The pointer is good until the list changes: addBucket may move the buckets, and finishShares
// sorts and erases them.
GraphBucket* GraphData::bucketAt(std::size_t i) { return i < buckets_.size() ? &buckets_[i] : nullptr; }

const TransactionFilter* GraphData::criterionAt(std::size_t i) const
{
    return i < criteria_.size() ? &criteria_[i] : nullptr;
}

void GraphData::aggregateByCriteria(const TransactionTable& transactions) { aggregateByCriteria(transactions, nullptr); }

void GraphData::aggregateByCriteria(const TransactionTable& transactions, const RegisterCheckpoints* inDateOrder)
{
    for (GraphBucket& b : buckets_)
        b.reset();
    const std::size_t used = std::min(criteria_.size(), buckets_.size());
    if (areConsecutivePeriods(criteria_, used)) {
        aggregateByPeriod(transactions, used, inDateOrder);
        return;
    }
    for (const Transaction& t : transactions.entries()) {
        for (std::size_t j = 0; j < used; ++j) {
            if (criteria_[j].Matches(t))
                buckets_[j].add(t.amount, t.date);
        }
    }
}

void GraphData::aggregateByPeriod(const TransactionTable& transactions, std::size_t used,
                                  const RegisterCheckpoints* inDateOrder)
{
    TransactionFilter otherConditions = criteria_.front();
    otherConditions.conditions &= ~filterDateRange;
    std::vector<CalendarDate> ends(used);
    for (std::size_t j = 0; j < used; ++j)
        ends[j] = criteria_[j].dateTo;
    const CalendarDate first = criteria_.front().dateFrom;
    std::size_t begin = 0;
    std::size_t end = transactions.Count();
    if (inDateOrder) {
        begin = inDateOrder->positionOf(first);
        end = inDateOrder->positionOf(ends.back());
        // A first period that starts before every entry (the chart's everything before its start)
        // is carried on from the checkpoint before its end.
        if (begin == 0) {
            const std::size_t firstEnd = inDateOrder->positionOf(ends.front());
            if (inDateOrder->addBefore(firstEnd, otherConditions, buckets_.front()))
                begin = firstEnd;
        }
    }
    for (std::size_t i = begin; i < end; ++i) {
        const Transaction& t = transactions.At(i);
        if (t.id == 0 || t.date < first || !otherConditions.Matches(t))
            continue;
        // The first period ending after the date; the one before it ends at or before the date,
        // where this one starts.
        const auto j = std::size_t(std::upper_bound(ends.begin(), ends.end(), t.date) - ends.begin());
        if (j < used)
            buckets_[j].add(t.amount, t.date);
    }
}

void GraphData::aggregateByEntity(const TransactionTable& transactions, const SplitList& allSplits)
{
    aggregateByEntity(transactions, allSplits, nullptr, nullptr);
}

void GraphData::aggregateByEntity(const TransactionTable& transactions, const SplitList& allSplits,
                                  const RegisterCheckpoints* inDateOrder, EntityBlockSums* blockSums)
{
    for (GraphBucket& b : buckets_)
        b.reset();
    if (criteria_.empty() || buckets_.empty())
        return;
    const TransactionFilter& filter = criteria_.front();
    const EntityKind kind = buckets_.front().entityKind;
    BucketIndex byId;
    BucketIndex byCategoryKey;
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        byId.emplace(buckets_[i].entityId, i);
        if (const auto* category = std::get_if<const Category*>(&buckets_[i].entity))
            byCategoryKey.emplace((*category)->key, i);
    }
    std::size_t begin = 0;
    std::size_t end = transactions.Count();
    if (inDateOrder && (filter.conditions & filterDateRange)) {
        begin = inDateOrder->positionOf(filter.dateFrom);
        end = std::max(begin, inDateOrder->positionOf(filter.dateTo));
    } else {
        blockSums = nullptr; // blocks of entries stand for dates only in a register in date order
    }

    // Gives the amounts of the matching entries in [from, to) (split lines grouped by category) to
    // add(bucket, amount, date), until add refuses one.
    const auto passOver = [&](std::size_t from, std::size_t to, auto&& add) {
        for (std::size_t i = from; i < to; ++i) {
            const Transaction& t = transactions.At(i);
            if (t.id == 0 || !filter.Matches(t))
                continue;
            if (kind == EntityKind::Category && t.splitCount != 0) {
                allSplits.CollectFor(t.key, scratchSplits_);
                for (std::size_t s = 0; s < scratchSplits_.Count(); ++s) {
                    const Split& line = scratchSplits_.At(s);
                    const auto found = byCategoryKey.find(line.categoryKey);
                    if (found != byCategoryKey.end() && !add(found->second, line.amount, t.date))
                        return false;
                }
                continue;
            }
            const RecordId entity = kind == EntityKind::Account ? t.accountId
                                  : kind == EntityKind::Payee   ? t.payeeId
                                                                : t.categoryId;
            const auto found = byId.find(entity);
            if (found != byId.end() && !add(found->second, t.amount, t.date))
                return false;
        }
        return true;
    };
    std::vector<ExactBucketTotals> exact(buckets_.size());
    const auto addExactly = [&exact](std::size_t bucket, Amount amount, CalendarDate date) {
        const std::optional<__int128> units = exactUnitsOf(amount);
        if (units)
            exact[bucket].add(*units, date);
        return units.has_value();
    };
    const auto passOverExactly = [&](std::size_t from, std::size_t to) { return passOver(from, to, addExactly); };
    const bool summedExactly =
        blockSums ? addBlocksAndPassOverTheRest(*blockSums, filter, kind, {begin, end}, byId,
                                                exact, passOverExactly)
                  : passOverExactly(begin, end);
    if (summedExactly) {
        for (std::size_t i = 0; i < buckets_.size(); ++i)
            exact[i].writeTo(buckets_[i]);
        return;
    }
    passOver(begin, end, [this](std::size_t bucket, Amount amount, CalendarDate date) {
        buckets_[bucket].add(amount, date);
        return true;
    });
}

std::size_t GraphData::finishShares(ShareMode mode, FlowSide side, OppositeSign opposite)
{
    const bool income = side == FlowSide::Income;
    for (GraphBucket& b : buckets_) {
        if (b.count == 0)
            b.entityId = 0;
        if (mode == ShareMode::SideOnly) {
            b.net = income ? b.positive : b.negative;
            if (std::fabs(b.net) < 0.001)
                b.entityId = 0;
        }
        if (opposite == OppositeSign::Drop && (income ? b.net < 0 : b.net > 0))
            b.entityId = 0;
    }
    // Nets that overflowed to not-a-number sort last among the kept ones, so that the order stays
    // a strict weak order whatever the amounts.
    std::stable_sort(buckets_.begin(), buckets_.end(), [income](const GraphBucket& a, const GraphBucket& b) {
        if ((a.entityId == 0) != (b.entityId == 0))
            return b.entityId == 0;
        if (std::isnan(a.net) != std::isnan(b.net))
            return std::isnan(b.net);
        return income ? a.net > b.net : a.net < b.net;
    });
    std::erase_if(buckets_, [](const GraphBucket& b) { return b.entityId == 0; });

    double total = 0;
    for (GraphBucket& b : buckets_) {
        b.state |= bucketKept;
        if (income ? b.net >= 0 : b.net < 0) {
            b.state |= bucketHasShare;
            total += b.net;
        }
    }
    shareTotal_ = total;
    if (total != 0) {
        for (GraphBucket& b : buckets_) {
            if (b.state & bucketHasShare)
                b.share = b.net / total;
        }
    }
    return buckets_.size();
}

bool GraphData::answerAgain(const Question& question)
{
    if (answered_ == question) {
        buckets_ = answeredBuckets_;
        criteria_ = answeredCriteria_;
        shareTotal_ = answeredShareTotal_;
        return true;
    }
    answered_ = question;
    return false;
}

void GraphData::keepAnswer()
{
    answeredBuckets_ = buckets_;
    answeredCriteria_ = criteria_;
    answeredShareTotal_ = shareTotal_;
}

const RegisterCheckpoints* GraphData::checkpointsOf(RecordStore& store, RegisterCheckpoints::Kept kept)
{
    checkpoints_.update(store, kept);
    return checkpoints_.inDateOrder() ? &checkpoints_ : nullptr;
}

void GraphData::buildPeriodSeries(RecordStore& store, RecordId account, CalendarDate start, char16_t period,
                                  Transfers transfers, std::size_t slots)
{
    Question question;
    question.store = &store;
    question.changes = store.changeCount();
    question.account = account;
    question.to = start;
    question.period = period;
    question.transfers = transfers;
    question.slots = slots;
    if (answerAgain(question))
        return;
    resetGraph();
    TransactionFilter filter;
    filter.conditions = filterDateRange;
    if (account != allAccountsId) {
        filter.conditions |= filterAccount;
        filter.accountId = account;
    }
    if (transfers == Transfers::Exclude)
        filter.conditions |= filterNotTransfer; // with transferAccountId 0: no transfers
    filter.dateFrom = 0;
    filter.dateTo = start;
    for (std::size_t k = 0; k < slots; ++k) {
        addCriterion(filter);
        addBucket(GraphBucket{});
        filter.dateFrom = filter.dateTo;
        filter.dateTo = AdvanceDate(filter.dateFrom, period);
    }
    aggregateByCriteria(store.registerTable(), checkpointsOf(store, RegisterCheckpoints::Kept::Totals));
    keepAnswer();
}

std::size_t GraphData::buildEntityTotals(RecordStore& store, Grouping grouping, FlowKind flow, RecordId account,
                                         CalendarDate from, CalendarDate to, Transfers transfers)
{
    Question question;
    question.store = &store;
    question.changes = store.changeCount();
    question.entityTotals = true;
    question.account = account;
    question.from = from;
    question.to = to;
    question.transfers = transfers;
    question.grouping = grouping;
    question.flow = flow;
    if (answerAgain(question))
        return buckets_.size();
    resetGraph();
    TransactionFilter filter;
    filter.conditions = filterDateRange;
    filter.dateFrom = from;
    filter.dateTo = to;
    if (grouping != Grouping::ByAccount && account != allAccountsId) {
        filter.conditions |= filterAccount;
        filter.accountId = account;
    }
    if (transfers == Transfers::Exclude)
        filter.conditions |= filterNotTransfer;
    addCriterion(filter);

    const FlowSwitches switches = flowSwitches(flow, grouping);
    switch (grouping) {
    case Grouping::ByAccount:
        for (std::size_t i = 0; i < store.accounts().Count(WithAll::No); ++i)
            addBucket(bucketFor(*store.accounts().EntryAt(i, WithAll::No), EntityKind::Account));
        break;
    case Grouping::ByCategory: {
        const char16_t kind = switches.side == FlowSide::Income ? u'I' : u'E';
        for (std::size_t i = 0; i < store.categories().KindCount(kind); ++i)
            addBucket(bucketFor(*store.categories().KindAt(i, kind), EntityKind::Category));
        break;
    }
    case Grouping::ByPayee:
        for (std::size_t i = 0; i < store.payees().Count(); ++i)
            addBucket(bucketFor(store.payees().At(i), EntityKind::Payee));
        break;
    }
    const RegisterCheckpoints* inDateOrder = checkpointsOf(store, RegisterCheckpoints::Kept::Order);
    if (inDateOrder)
        blockSums_.update(store, *inDateOrder);
    aggregateByEntity(store.registerTable(), store.allSplits(), inDateOrder, inDateOrder ? &blockSums_ : nullptr);
    const std::size_t kept = finishShares(switches.mode, switches.side, switches.opposite);
    keepAnswer();
    return kept;
}

} // namespace qm::graphs
