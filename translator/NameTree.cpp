#include "NameTree.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

using key_bytes::Load32;
using key_bytes::Load64;

// Eight bytes at a time, each step mixed by a multiplication; a key of
// eight bytes or more ends with its last eight, overlapping the step before.
// A shorter key is one chunk: no loop over the bytes of the names most
// often looked up.
inline size_t Hash(std::string_view key)
{
    const size_t n = key.size();
    const char* const p = key.data();
    uint64_t h = n * 0x9E3779B97F4A7C15ull;
    uint64_t chunk = 0;
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8) {
            h = (h ^ Load64(p + i)) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        chunk = Load64(p + n - 8);
    } else {
        chunk = key_bytes::ShortKey(key).nHead;
    }
    // The table takes the low bits: every byte must reach them.
    h = (h ^ chunk) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    return size_t(h ^ (h >> 33));
}

// Equal bytes, compared as the hash reads them: no call for the short
// names most often compared.
bool SameBytes(const char* a, const char* b, size_t n)
{
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (Load64(a + i) != Load64(b + i))
                return false;
        return Load64(a + n - 8) == Load64(b + n - 8);
    }
    if (n >= 4)
        return Load32(a) == Load32(b) && Load32(a + n - 4) == Load32(b + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

constexpr size_t kFirstSlots = 16;

} // namespace

CNameTree::~CNameTree() = default;

// Open addressing with linear probing in a power-of-two table kept at most
// half full.
bool CNameTree::FindOrAdd(std::string_view key, bool bFindOnly)
{
    const size_t h = Hash(key);
    const uint32_t tag = Tag(h);
    if (!m_slots.empty()) {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = h & mask; m_slots[i].nRecord != 0; i = (i + 1) & mask) {
            if (m_slots[i].nTag != tag)
                continue;
            const uint32_t nRecord = m_slots[i].nRecord - 1;
            const std::string_view found = KeyAt(nRecord);
            if (found.size() == key.size() && SameBytes(found.data(), key.data(), key.size())) {
                m_nCurrent = nRecord;
                return true;
            }
        }
    }
    if (bFindOnly) {
        m_nCurrent = kNone;
        return false;
    }
    Add(key, h);
    return false;
}

std::string_view CNameTree::KeyAt(uint32_t nRecord) const
{
    uint32_t nSize = 0;
    std::memcpy(&nSize, m_records.data() + nRecord + sizeof(int), sizeof nSize);
    return {m_records.data() + nRecord + kHead, nSize};
}

// Apart, so that the look-ups, most of them found, stay cheap.
void CNameTree::Add(std::string_view key, size_t nHash)
{
    if (2 * (m_nCount + 1) > m_slots.size())
        Grow();
    const uint32_t nRecord = uint32_t(m_records.size());
    const int nValue = 0;
    const uint32_t nSize = uint32_t(key.size());
    m_records.append(reinterpret_cast<const char*>(&nValue), sizeof nValue);
    m_records.append(reinterpret_cast<const char*>(&nSize), sizeof nSize);
    m_records += key;
    ++m_nCount;
    m_nCurrent = nRecord;
    m_slots[FreeSlot(nHash)] = {nRecord + 1, Tag(nHash)};
}

void CNameTree::Grow()
{
    Rehash(m_slots.empty() ? kFirstSlots : 2 * m_slots.size());
}

// The records are hashed again: a set grows seldom, and a record without
// its hash is smaller for every look-up.
void CNameTree::Rehash(size_t nSlots)
{
    m_slots.assign(nSlots, CSlot{0, 0});
    m_nCount = 0;
    for (size_t nRecord = 0; nRecord < m_records.size(); ++m_nCount) {
        const std::string_view key = KeyAt(uint32_t(nRecord));
        const size_t h = Hash(key);
        m_slots[FreeSlot(h)] = {uint32_t(nRecord + 1), Tag(h)};
        nRecord += kHead + key.size();
    }
}

// Records lie in the order they were added: the first ones are kept whole.
void CNameTree::Rollback(size_t nMark)
{
    if (nMark >= m_records.size())
        return;
    m_records.resize(nMark);
    Rehash(m_slots.size());
    m_nCurrent = kNone;
}

size_t CNameTree::FreeSlot(size_t nHash) const
{
    const size_t mask = m_slots.size() - 1;
    size_t i = nHash & mask;
    while (m_slots[i].nRecord != 0)
        i = (i + 1) & mask;
    return i;
}

// Keeps a small table: a set emptied at each procedure start should not
// sweep the room a large one once needed.
void CNameTree::RemoveAll()
{
    m_records.clear();
    m_nCount = 0;
    if (m_slots.size() > kFirstSlots) {
        m_slots.assign(kFirstSlots, CSlot{0, 0});
        m_slots.shrink_to_fit();
    } else {
        std::fill(m_slots.begin(), m_slots.end(), CSlot{0, 0});
    }
    m_nCurrent = kNone;
}

void CRecentKeys::RemoveAll()
{
    std::fill(m_slots.begin(), m_slots.end(), CSlot{});
}
