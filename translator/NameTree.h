// A set of byte-string keys with one int value each, kept in a hash table:
// only membership and values are ever seen, never an order of the keys.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class CNameTree {
public:
    CNameTree() = default;
    CNameTree(const CNameTree&) = delete;
    CNameTree& operator=(const CNameTree&) = delete;
    virtual ~CNameTree();

    bool FindOrAdd(std::string_view key, bool bFindOnly = false);
    // Many sets stay empty through a whole module: no key is hashed for them.
    bool Find(std::string_view key)
    {
        if (m_nCount != 0)
            return FindOrAdd(key, true);
        m_nCurrent = kNone;
        return false;
    }
    // The value of the key last found or added; a miss has none.
    int GetValue() const
    {
        int nValue = 0;
        if (m_nCurrent != kNone)
            std::memcpy(&nValue, m_records.data() + m_nCurrent, sizeof nValue);
        return nValue;
    }
    void SetValue(int nValue)
    {
        if (m_nCurrent != kNone)
            std::memcpy(m_records.data() + m_nCurrent, &nValue, sizeof nValue);
    }
    void RemoveAll();

private:
    // Each key is one record in m_records: its value, its length and its
    // bytes, one after another, so that a look-up reads the slot and then
    // one place. A slot holds the record's place and the high half of the
    // key's hash, so that a probe past another key seldom reads its record.
    struct CSlot {
        uint32_t nRecord; // place in m_records plus one; 0 is a free slot
        uint32_t nTag;
    };
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kHead = sizeof(int) + sizeof(uint32_t); // value and length
    static uint32_t Tag(size_t nHash) { return uint32_t(uint64_t(nHash) >> 32); }
    std::string_view KeyAt(uint32_t nRecord) const;
    [[gnu::noinline]] void Add(std::string_view key, size_t nHash);
    void Grow();
    // The first free slot on the probe path of the hash.
    size_t FreeSlot(size_t nHash) const;
    std::string m_records;
    size_t m_nCount = 0;
    std::vector<CSlot> m_slots;
    uint32_t m_nCurrent = kNone; // place of the record last found or added
};
