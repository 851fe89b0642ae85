// A set of byte-string keys with one int value each, kept in a hash table:
// only membership and values are ever seen, never an order of the keys.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Keys read a machine word at a time.
namespace key_bytes {

inline uint64_t Load64(const char* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline uint32_t Load32(const char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The bytes of a key of up to 16 bytes, zero-padded, as two words: with
// its length they tell it from any other such key. A longer key gives two
// words too, which tell nothing.
struct CShortKey {
    uint64_t nHead = 0;
    uint64_t nTail = 0;
    bool operator==(const CShortKey&) const = default;
};

inline constexpr size_t kShortKeyBytes = 16;

inline CShortKey ShortKey(std::string_view key)
{
    const char* const p = key.data();
    const size_t n = key.size();
    if (n > 8)
        return {Load64(p), n < kShortKeyBytes ? Load64(p + n - 8) >> (8 * (kShortKeyBytes - n)) : Load64(p + 8)};
    if (n == 8)
        return {Load64(p), 0};
    // The two loads overlap where the key is shorter than they are; the
    // bytes they share agree.
    if (n >= 4)
        return {Load32(p) | (uint64_t(Load32(p + n - 4)) << (8 * (n - 4))), 0};
    if (n > 0)
        return {(unsigned char)p[0] | (uint64_t((unsigned char)p[n / 2]) << (8 * (n / 2))) |
                    (uint64_t((unsigned char)p[n - 1]) << (8 * (n - 1))),
                0};
    return {};
}

} // namespace key_bytes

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
    // The keys added after a mark can be dropped again; a mark taken before
    // RemoveAll marks nothing.
    size_t Mark() const { return m_records.size(); }
    void Rollback(size_t nMark);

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
    void Rehash(size_t nSlots);
    // The first free slot on the probe path of the hash.
    size_t FreeSlot(size_t nHash) const;
    std::string m_records;
    size_t m_nCount = 0;
    std::vector<CSlot> m_slots;
    uint32_t m_nCurrent = kNone; // place of the record last found or added
};

// The values of the keys of up to 16 bytes met last, one key in each slot
// of a cheap hash: in front of a CNameTree whose keys come again and again
// it spares most of its look-ups. A key that comes into a taken slot
// replaces the one there.
class CRecentKeys {
public:
    const std::string_view* Find(std::string_view key) const
    {
        const key_bytes::CShortKey shortKey = key_bytes::ShortKey(key);
        const CSlot& slot = m_slots[SlotOf(key.size(), shortKey)];
        return slot.nSize == key.size() && slot.key == shortKey ? &slot.value : nullptr;
    }
    void Put(std::string_view key, std::string_view value)
    {
        const key_bytes::CShortKey shortKey = key_bytes::ShortKey(key);
        if (key.size() <= key_bytes::kShortKeyBytes)
            m_slots[SlotOf(key.size(), shortKey)] = {shortKey, key.size(), value};
    }
    void RemoveAll();

private:
    static constexpr size_t kSlots = 256;
    struct CSlot {
        key_bytes::CShortKey key;
        size_t nSize = SIZE_MAX; // no key is that long: a free slot
        std::string_view value;
    };
    // The top byte of the products takes in every bit of the key.
    static size_t SlotOf(size_t nSize, key_bytes::CShortKey key)
    {
        return size_t((key.nHead * 0x9E3779B97F4A7C15ull + key.nTail * 0xC4CEB9FE1A85EC53ull + nSize) >> 56);
    }
    std::vector<CSlot> m_slots = std::vector<CSlot>(kSlots);
};
