// A set of byte-string keys with one int value each, kept in a hash table:
// only membership and values are ever seen, never an order of the keys.
#pragma once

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
    bool Find(std::string_view key) { return FindOrAdd(key, true); }
    int GetValue() const;
    void SetValue(int nValue);
    void RemoveAll();

private:
    struct CNameNode {
        std::string key;
        size_t nHash;
        int nValue;
    };
    void Grow();
    std::vector<CNameNode> m_nodes;
    std::vector<int> m_slots; // index into m_nodes plus one; 0 is a free slot
    int m_nCurrent = -1;
};
