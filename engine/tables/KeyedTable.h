#pragma once
// A table of rows keyed by id (a string or an int): rows keep the document's order, ids are
// looked up by hash, and a row stays at one address for the table's life, so pointers to rows
// may be kept.
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class R>
class KeyedTable {
    static_assert(std::is_same_v<K, std::string> || std::is_same_v<K, int>, "a table's key is a string or an int");

public:
    using Key = K;
    using Row = R;

    KeyedTable() = default;
    virtual ~KeyedTable() = default;
    KeyedTable(const KeyedTable&) = delete;
    KeyedTable& operator=(const KeyedTable&) = delete;

    // True and the row when a row has that id; false and nullptr otherwise.
    bool TryGetValue(const Key& key, const Row*& out) const {
        out = Find(key);
        return out != nullptr;
    }
    bool TryGetValue(const Key& key, Row*& out) {
        out = Find(key);
        return out != nullptr;
    }
    bool Contains(const Key& key) const { return index_.count(key) != 0; }
    // The row with that id, or nullptr.
    const Row* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : it->second;
    }
    Row* Find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : it->second;
    }

    int Count() const { return static_cast<int>(rows_.size()); }
    bool Empty() const { return rows_.empty(); }
    // The row at `index` in document order, counted from 0; std::out_of_range outside
    // 0 to Count() - 1.
    const Row& At(int index) const { return *rows_.at(CheckIndex(index)); }
    Row& At(int index) { return *rows_.at(CheckIndex(index)); }
    const Key& KeyAt(int index) const { return keys_.at(CheckIndex(index)); }

    // Adds a row under `key` at the end; false (and the row is dropped) when the id is taken.
    bool Add(Key key, std::unique_ptr<Row> row) {
        if (!row || index_.count(key)) return false;
        index_.emplace(key, row.get());
        keys_.push_back(std::move(key));
        rows_.push_back(std::move(row));
        return true;
    }

    // Runs once after every table of the container was read; a table that derives
    // information from its rows (a map by name, say) builds it here.
    virtual void PostLoad() {}

    template <bool Const>
    class Iterator {
        using Base = typename std::vector<std::unique_ptr<Row>>::const_iterator;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const Row&, Row&>;
        using pointer = std::conditional_t<Const, const Row*, Row*>;

        Iterator() = default;
        explicit Iterator(Base it) : it_(it) {}
        reference operator*() const { return **it_; }
        pointer operator->() const { return it_->get(); }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++it_;
            return old;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.it_ == b.it_; }

    private:
        Base it_;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    iterator begin() { return iterator(rows_.cbegin()); }
    iterator end() { return iterator(rows_.cend()); }
    const_iterator begin() const { return const_iterator(rows_.cbegin()); }
    const_iterator end() const { return const_iterator(rows_.cend()); }

private:
    std::size_t CheckIndex(int index) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range("row " + std::to_string(index) + " is outside the table's " +
                                    std::to_string(Count()) + " rows");
        return static_cast<std::size_t>(index);
    }

    std::vector<std::unique_ptr<Row>> rows_;
    std::vector<Key> keys_;
    std::unordered_map<Key, Row*> index_;
};

}  // namespace engine
