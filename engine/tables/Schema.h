#pragma once
// The declared columns of a row (or of a sub-element such as a stage's phase), and how a JSON
// object is read into it:
//
//   Schema<StageInfoRow> s;
//   s.Key("Id", &StageInfoRow::Id)
//    .Column("Gold", &StageInfoRow::Gold)
//    .List("Arr", &StageInfoRow::Arr, phaseSchema);
//
// Reading rules: a key names a column exactly, failing that ignoring letter case; keys that
// name no column are skipped; a column the object omits keeps its empty value; a column in
// error keeps its empty value and is reported; every list column must be present (an empty
// array is fine); a list element in error is left out and fails the load; lists declared
// `Paired` must have equal lengths.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/tables/JsonValue.h"
#include "engine/tables/LoadResult.h"
#include "engine/tables/ValueCodec.h"

namespace engine {

// Where errors of one document go while it is read.
class ReadContext {
public:
    ReadContext(LoadResult& result, std::string source, const ReadOptions& options)
        : result_(result), source_(std::move(source)), options_(options) {}

    void Error(const std::string& path, std::string message, bool fatal) {
        result_.Add(TableError{source_, path, std::move(message), fatal || options_.failOnAnyError});
    }
    const ReadOptions& Options() const { return options_; }

private:
    LoadResult& result_;
    std::string source_;
    const ReadOptions& options_;
};

template <class Row>
class Schema {
public:
    enum class ColumnKind { Value, List, Ignored };
    // Reads one member's value into the row; reports its own errors. For a list, returns
    // whether the list was there to read (an array).
    using ReadFn = std::function<bool(Row&, const JsonValue&, const std::string& path, ReadContext&)>;

    struct ColumnDef {
        std::string name;
        ColumnKind kind = ColumnKind::Value;
        ReadFn read;
        std::function<JsonValue(const Row&)> write;
        std::function<std::size_t(const Row&)> size;  // lists only
    };

    // The row's id: a string or an int member. Tables need one; sub-elements have none.
    template <class K>
        requires(std::is_same_v<K, std::string> || std::is_same_v<K, int>)
    Schema& Key(std::string name, K Row::*member) {
        keyName_ = std::move(name);
        key_ = member;
        return *this;
    }

    // A text, whole number, bool or decimal column (any type with a ValueCodec).
    template <class T>
        requires(!std::is_enum_v<T>)
    Schema& Column(std::string name, T Row::*member) {
        ColumnDef c;
        c.name = std::move(name);
        c.read = [member](Row& row, const JsonValue& v, const std::string& path, ReadContext& ctx) {
            T value{};
            std::string error;
            if (ValueCodec<T>::Read(v, value, error)) row.*member = std::move(value);
            else ctx.Error(path, std::move(error), false);
            return true;
        };
        c.write = [member](const Row& row) { return ValueCodec<T>::Write(row.*member); };
        return Add(std::move(c));
    }

    // An enumeration column, read and written through the game's name table.
    template <class E>
        requires std::is_enum_v<E>
    Schema& Column(std::string name, E Row::*member, EnumNames<E> names) {
        auto table = std::make_shared<const EnumNames<E>>(std::move(names));
        ColumnDef c;
        c.name = std::move(name);
        c.read = [member, table](Row& row, const JsonValue& v, const std::string& path, ReadContext& ctx) {
            E value{};
            std::string error;
            if (table->Read(v, value, error)) row.*member = value;
            else ctx.Error(path, std::move(error), false);
            return true;
        };
        c.write = [member, table](const Row& row) { return table->Write(row.*member); };
        return Add(std::move(c));
    }

    // A list of texts, whole numbers, bools or decimals.
    template <class T>
        requires(!std::is_enum_v<T>)
    Schema& List(std::string name, std::vector<T> Row::*member) {
        return AddList<T>(std::move(name), member,
                          [](const JsonValue& v, T& out, std::string& error) {
                              return ValueCodec<T>::Read(v, out, error);
                          },
                          [](const T& v) { return ValueCodec<T>::Write(v); });
    }

    // A list of enumeration values.
    template <class E>
        requires std::is_enum_v<E>
    Schema& List(std::string name, std::vector<E> Row::*member, EnumNames<E> names) {
        auto table = std::make_shared<const EnumNames<E>>(std::move(names));
        return AddList<E>(std::move(name), member,
                          [table](const JsonValue& v, E& out, std::string& error) {
                              return table->Read(v, out, error);
                          },
                          [table](const E& v) { return table->Write(v); });
    }

    // A list of sub-element objects with their own schema (a stage's phases).
    template <class S>
    Schema& List(std::string name, std::vector<S> Row::*member, Schema<S> elementSchema) {
        auto sub = std::make_shared<const Schema<S>>(std::move(elementSchema));
        return AddList<S>(
            std::move(name), member, nullptr, [sub](const S& v) { return sub->WriteObject(v); },
            [sub](const JsonValue& v, S& out, const std::string& path, ReadContext& ctx) {
                if (!v.IsObject()) {
                    ctx.Error(path, "expected an object, " + FoundText(v), true);
                    return false;
                }
                sub->ReadObject(out, v, path, ctx);
                return true;
            });
    }

    // A key the documents may carry that nothing reads: skipped, never reported, never written.
    Schema& Ignore(std::string name) {
        ColumnDef c;
        c.name = std::move(name);
        c.kind = ColumnKind::Ignored;
        return Add(std::move(c));
    }

    // Two list columns whose elements go together by position ("PartIDs" and "PartValues"):
    // unequal lengths fail the load.
    Schema& Paired(const std::string& first, const std::string& second) {
        int a = FindExact(first), b = FindExact(second);
        if (a < 0 || b < 0 || columns_[a].kind != ColumnKind::List || columns_[b].kind != ColumnKind::List)
            throw std::invalid_argument("Paired: \"" + first + "\" and \"" + second +
                                        "\" must be list columns declared before");
        pairs_.emplace_back(a, b);
        return *this;
    }

    bool HasKey() const { return !std::holds_alternative<std::monostate>(key_); }
    const std::string& KeyName() const { return keyName_; }
    // The key member when it is of type K, otherwise nullptr.
    template <class K>
    K Row::*KeyMember() const {
        if (auto m = std::get_if<K Row::*>(&key_)) return *m;
        return nullptr;
    }
    const std::vector<ColumnDef>& Columns() const { return columns_; }

    // Reads the members of `object` into `row` (all but the key, which the table reads).
    // `path` is the object's JSON path, for errors.
    void ReadObject(Row& row, const JsonValue& object, const std::string& path, ReadContext& ctx) const {
        std::vector<char> present(columns_.size(), 0);
        for (const auto& [key, value] : object.Members()) {
            if (HasKey() && (key == keyName_ || (FindExact(key) < 0 && EqualsIgnoreCase(key, keyName_))))
                continue;
            int c = FindColumn(key);
            std::string memberPath = path + "." + key;
            // A key differing only in letter case gives way to one that names the column exactly.
            if (c >= 0 && key != columns_[c].name && HasMember(object, columns_[c].name)) continue;
            if (c < 0) {
                if (ctx.Options().reportUnknownKeys) ctx.Error(memberPath, "names no column", false);
                continue;
            }
            const ColumnDef& col = columns_[c];
            if (col.kind == ColumnKind::Ignored) continue;
            present[c] = col.read(row, value, memberPath, ctx) ? 1 : 0;
        }
        for (std::size_t c = 0; c < columns_.size(); ++c)
            if (columns_[c].kind == ColumnKind::List && !present[c] && !object.Find(columns_[c].name))
                ctx.Error(path + "." + columns_[c].name, "list column is missing", true);
        for (auto [a, b] : pairs_) {
            if (!present[a] || !present[b]) continue;
            std::size_t na = columns_[a].size(row), nb = columns_[b].size(row);
            if (na != nb)
                ctx.Error(path,
                          "paired lists differ in length: \"" + columns_[a].name + "\" has " +
                              std::to_string(na) + ", \"" + columns_[b].name + "\" has " + std::to_string(nb),
                          true);
        }
    }

    // The row as a JSON object: the key first, then the columns in declaration order.
    JsonValue WriteObject(const Row& row) const {
        std::vector<JsonValue::Member> members;
        if (auto m = std::get_if<std::string Row::*>(&key_))
            members.emplace_back(keyName_, ValueCodec<std::string>::Write(row.**m));
        else if (auto n = std::get_if<int Row::*>(&key_))
            members.emplace_back(keyName_, ValueCodec<int>::Write(row.**n));
        for (const auto& c : columns_)
            if (c.kind != ColumnKind::Ignored) members.emplace_back(c.name, c.write(row));
        return JsonValue::Object(std::move(members));
    }

private:

    template <class T, class ReadValue, class WriteValue, class ReadObjectFn = std::nullptr_t>
    Schema& AddList(std::string name, std::vector<T> Row::*member, ReadValue readValue, WriteValue writeValue,
                    ReadObjectFn readObject = nullptr) {
        ColumnDef c;
        c.name = std::move(name);
        c.kind = ColumnKind::List;
        c.read = [member, readValue, readObject](Row& row, const JsonValue& v, const std::string& path,
                                                 ReadContext& ctx) {
            std::vector<T> list;
            if (!v.IsArray()) {
                ctx.Error(path, "expected an array, " + FoundText(v), true);
                (row.*member).clear();
                return false;
            }
            for (std::size_t i = 0; i < v.Items().size(); ++i) {
                std::string itemPath = path + "[" + std::to_string(i) + "]";
                T item{};
                if constexpr (std::is_same_v<ReadObjectFn, std::nullptr_t>) {
                    std::string error;
                    if (!readValue(v.Items()[i], item, error)) {
                        ctx.Error(itemPath, std::move(error), true);
                        continue;
                    }
                } else {
                    if (!readObject(v.Items()[i], item, itemPath, ctx)) continue;
                }
                list.push_back(std::move(item));
            }
            row.*member = std::move(list);
            return true;
        };
        c.write = [member, writeValue](const Row& row) {
            std::vector<JsonValue> items;
            for (const auto& item : row.*member) items.push_back(writeValue(item));
            return JsonValue::Array(std::move(items));
        };
        c.size = [member](const Row& row) { return (row.*member).size(); };
        return Add(std::move(c));
    }

    Schema& Add(ColumnDef c) {
        if (FindExact(c.name) >= 0 || (HasKey() && c.name == keyName_))
            throw std::invalid_argument("column \"" + c.name + "\" is declared twice");
        columns_.push_back(std::move(c));
        return *this;
    }
    static bool HasMember(const JsonValue& object, const std::string& name) {
        for (const auto& m : object.Members())
            if (m.first == name) return true;
        return false;
    }
    int FindExact(const std::string& name) const {
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i].name == name) return static_cast<int>(i);
        return -1;
    }
    int FindColumn(const std::string& key) const {
        int c = FindExact(key);
        if (c >= 0) return c;
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (EqualsIgnoreCase(columns_[i].name, key)) return static_cast<int>(i);
        return -1;
    }

    std::string keyName_;
    std::variant<std::monostate, std::string Row::*, int Row::*> key_;
    std::vector<ColumnDef> columns_;
    std::vector<std::pair<int, int>> pairs_;
};

}  // namespace engine
