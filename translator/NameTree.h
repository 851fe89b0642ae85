// A set of byte-string keys with one int value each, kept in a hash table:
// only membership and values are ever seen, never an order of the keys.
#pragma once

#include <cstdint>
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
        if (!m_nodes.empty())
            return FindOrAdd(key, true);
        m_nCurrent = -1;
        return false;
    }
    // The value of the key last found or added; a miss has none.
    int GetValue() const { return m_nCurrent >= 0 ? m_nodes[m_nCurrent].nValue : 0; }
    void SetValue(int nValue)
    {
        if (m_nCurrent >= 0)
            m_nodes[m_nCurrent].nValue = nValue;
    }
    void RemoveAll();

private:
    // The keys' bytes stand one after another in m_keys: adding a key
    // allocates nothing of its own.
    struct CNameNode {
        size_t nAt;
        size_t nSize;
        size_t nHash;
        int nValue;
    };
    bool IsKey(const CNameNode& node, std::string_view key) const;
    // A slot holds the high half of its key's hash, so that a probe past
    // another key seldom reads that key's node.
    struct CSlot {
        uint32_t nNode; // index into m_nodes plus one; 0 is a free slot
        uint32_t nTag;
    };
    static uint32_t Tag(size_t nHash) { return uint32_t(uint64_t(nHash) >> 32); }
    [[gnu::noinline]] void Add(std::string_view key, size_t nHash);
    void Grow();
    // The first free slot on the probe path of the hash.
    size_t FreeSlot(size_t nHash) const;
    std::vector<CNameNode> m_nodes;
    std::string m_keys;
    std::vector<CSlot> m_slots;
    int m_nCurrent = -1;
};
