#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

#include "Cp1251.h"
#include "NameTree.h"

namespace {

// Keys of every length up to longest, and for each length one key per place
// of a byte that differs from the others of that length.
std::vector<std::string> NearKeys(size_t longest)
{
    std::vector<std::string> keys;
    for (size_t n = 0; n <= longest; ++n) {
        keys.push_back(std::string(n, 'A'));
        for (size_t at = 0; at < n; ++at) {
            keys.push_back(std::string(n, 'A'));
            keys.back()[at] = char(0xC0 + at);
        }
    }
    return keys;
}

} // namespace

TEST(NameTree, SecondInsertFindsTheFirstNode)
{
    CNameTree tree;
    EXPECT_FALSE(tree.FindOrAdd("KEY"));
    tree.SetValue(7);
    EXPECT_TRUE(tree.FindOrAdd("KEY"));
    EXPECT_EQ(tree.GetValue(), 7);
}

// Pairs whose scrambled bytes coincide, and keys that differ only in length.
TEST(NameTree, KeysThatScrambleAlikeStayDistinct)
{
    const std::string pairs[][2] = {
        {"F", std::string("Ь"_w)},
        {"DY", "IO"},
        {"CA", std::string("НЕ"_w)},
        {"AB", "ABC"},
    };
    for (const auto& pair : pairs) {
        CNameTree tree;
        tree.FindOrAdd(pair[0]);
        tree.SetValue(1);
        EXPECT_FALSE(tree.Find(pair[1])) << pair[1];
        EXPECT_FALSE(tree.FindOrAdd(pair[1])) << pair[1];
        tree.SetValue(2);
        ASSERT_TRUE(tree.Find(pair[0]));
        EXPECT_EQ(tree.GetValue(), 1) << pair[0];
        ASSERT_TRUE(tree.Find(pair[1]));
        EXPECT_EQ(tree.GetValue(), 2) << pair[1];
    }
}

TEST(NameTree, EmptyTreeAndRemoveAll)
{
    CNameTree tree;
    EXPECT_FALSE(tree.Find("A"));
    EXPECT_EQ(tree.GetValue(), 0);
    tree.FindOrAdd("A");
    tree.SetValue(5);
    tree.RemoveAll();
    EXPECT_FALSE(tree.Find("A"));
    tree.SetValue(9);
    EXPECT_FALSE(tree.FindOrAdd("A"));
    EXPECT_EQ(tree.GetValue(), 0);
}

// Keys of every length up to past two hash steps, and for each length one
// key per place of a differing byte: each keeps its own value through the
// growths of the set, and a near miss is no key.
TEST(NameTree, EveryKeyKeepsItsValueAsTheSetGrows)
{
    const std::vector<std::string> keys = NearKeys(20);
    CNameTree tree;
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_FALSE(tree.FindOrAdd(keys[i])) << keys[i];
        tree.SetValue(int(i) + 1);
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(tree.Find(keys[i])) << keys[i];
        EXPECT_EQ(tree.GetValue(), int(i) + 1) << keys[i];
    }
    for (const std::string& miss : {std::string(21, 'A'), std::string("AC"), std::string(9, 'B')})
        EXPECT_FALSE(tree.Find(miss)) << miss;
}

// Keys added after a mark are gone after the rollback, past the growths of
// the set in between; the ones before keep their values, and the set takes
// the dropped keys again as new.
TEST(NameTree, RollbackDropsTheKeysAddedAfterTheMark)
{
    const std::vector<std::string> keys = NearKeys(12);
    const size_t kept = keys.size() / 3;
    CNameTree tree;
    size_t mark = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i == kept)
            mark = tree.Mark();
        ASSERT_FALSE(tree.FindOrAdd(keys[i])) << keys[i];
        tree.SetValue(int(i) + 1);
    }
    tree.Rollback(tree.Mark());
    EXPECT_TRUE(tree.Find(keys.back()));
    tree.Rollback(mark);
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(tree.Find(keys[i]), i < kept) << keys[i];
        EXPECT_EQ(tree.GetValue(), i < kept ? int(i) + 1 : 0) << keys[i];
    }
    EXPECT_FALSE(tree.FindOrAdd(keys[kept]));
    EXPECT_EQ(tree.GetValue(), 0);
    EXPECT_TRUE(tree.Find(keys[kept]));
}

TEST(NameTree, EmptyKeyIsAKey)
{
    CNameTree tree;
    EXPECT_FALSE(tree.FindOrAdd(""));
    tree.SetValue(3);
    EXPECT_TRUE(tree.Find(""));
    EXPECT_EQ(tree.GetValue(), 3);
}

namespace {

void* FillAndDestroy(void* count)
{
    // Keys of growing length all hang on one side: a chain as deep as the tree.
    CNameTree tree;
    std::string key;
    for (int i = 0; i < *static_cast<int*>(count); ++i) {
        key += 'x';
        tree.FindOrAdd(key);
    }
    return nullptr;
}

} // namespace

TEST(NameTree, DeletingALongChainNeedsLittleStack)
{
    int count = 6000;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 128 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, FillAndDestroy, &count), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// Keys of every length to past the short ones, one per place of a differing
// byte, each put with itself as its value: a short key is found right after
// it is put, a long one never, and no key ever finds another's value, even
// where a later key took its slot.
TEST(RecentKeys, NoKeyFindsTheValueOfAnother)
{
    const std::vector<std::string> keys = NearKeys(18);
    CRecentKeys recent;
    for (const std::string& key : keys) {
        recent.Put(key, key);
        const std::string_view* found = recent.Find(key);
        if (key.size() <= 16) {
            ASSERT_NE(found, nullptr) << key;
            EXPECT_EQ(*found, key);
        } else {
            EXPECT_EQ(found, nullptr) << key;
        }
    }
    for (const std::string& key : keys) {
        if (const std::string_view* found = recent.Find(key)) {
            EXPECT_EQ(*found, key);
        }
    }
    recent.RemoveAll();
    for (const std::string& key : keys)
        EXPECT_EQ(recent.Find(key), nullptr) << key;
    // A long key reads as its first sixteen bytes, which a free slot's
    // zero bytes match when they are zeros too.
    EXPECT_EQ(recent.Find(std::string(17, '\0')), nullptr);
}
