#include "NameTree.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Eight bytes at a time, each step mixed by a multiplication; a key of
// eight bytes or more ends with its last eight, overlapping the step before.
size_t Hash(std::string_view key)
{
    uint64_t h = key.size() * 0x9E3779B97F4A7C15ull;
    uint64_t chunk = 0;
    if (key.size() < 8) {
        for (char c : key)
            chunk = (chunk << 8) | (unsigned char)c;
    } else {
        for (size_t i = 0; i + 8 < key.size(); i += 8) {
            std::memcpy(&chunk, key.data() + i, 8);
            h = (h ^ chunk) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        std::memcpy(&chunk, key.data() + key.size() - 8, 8);
    }
    // The table takes the low bits: every byte must reach them.
    h = (h ^ chunk) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    return size_t(h ^ (h >> 33));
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
    size_t i = 0;
    if (!m_slots.empty()) {
        const size_t mask = m_slots.size() - 1;
        for (i = h & mask; m_slots[i].nNode != 0; i = (i + 1) & mask) {
            if (m_slots[i].nTag == tag && m_nodes[m_slots[i].nNode - 1].key == key) {
                m_nCurrent = int(m_slots[i].nNode) - 1;
                return true;
            }
        }
    }
    if (bFindOnly) {
        m_nCurrent = -1;
        return false;
    }
    // The probe above ended at the free slot for the key, unless the table grows.
    if (2 * (m_nodes.size() + 1) > m_slots.size()) {
        Grow();
        i = FreeSlot(h);
    }
    m_nodes.push_back({std::string(key), h, 0});
    m_nCurrent = int(m_nodes.size()) - 1;
    m_slots[i] = {uint32_t(m_nodes.size()), tag};
    return false;
}

void CNameTree::Grow()
{
    m_slots.assign(m_slots.empty() ? kFirstSlots : 2 * m_slots.size(), CSlot{0, 0});
    for (size_t n = 0; n < m_nodes.size(); ++n)
        m_slots[FreeSlot(m_nodes[n].nHash)] = {uint32_t(n + 1), Tag(m_nodes[n].nHash)};
}

size_t CNameTree::FreeSlot(size_t nHash) const
{
    const size_t mask = m_slots.size() - 1;
    size_t i = nHash & mask;
    while (m_slots[i].nNode != 0)
        i = (i + 1) & mask;
    return i;
}

int CNameTree::GetValue() const
{
    return m_nCurrent >= 0 ? m_nodes[m_nCurrent].nValue : 0;
}

void CNameTree::SetValue(int nValue)
{
    if (m_nCurrent >= 0)
        m_nodes[m_nCurrent].nValue = nValue;
}

// Keeps a small table: a set emptied at each procedure start should not
// sweep the room a large one once needed.
void CNameTree::RemoveAll()
{
    m_nodes.clear();
    if (m_slots.size() > kFirstSlots) {
        m_slots.assign(kFirstSlots, CSlot{0, 0});
        m_slots.shrink_to_fit();
    } else {
        std::fill(m_slots.begin(), m_slots.end(), CSlot{0, 0});
    }
    m_nCurrent = -1;
}
