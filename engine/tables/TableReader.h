#pragma once
// Reading a keyed table from a JSON document, and writing one back.
//
// The document must be one JSON array of row objects. A row whose id is missing or cannot be
// read, or repeats an earlier row's id, is left out with one error (the first row with an id
// wins); a document that holds no array gives no table and a fatal error.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/tables/JsonValue.h"
#include "engine/tables/KeyedTable.h"
#include "engine/tables/LoadResult.h"
#include "engine/tables/Schema.h"

namespace engine {

namespace detail {
inline std::string KeyText(const std::string& k) { return "\"" + k + "\""; }
inline std::string KeyText(int k) { return std::to_string(k); }
bool IsBlank(std::string_view text);
}  // namespace detail

// Reads `text` into a new table of type TableT (a KeyedTable or a class derived from one).
// Errors go to `result`, tagged with `source` and the JSON path; nullptr when the document
// holds no array.
template <class TableT>
std::unique_ptr<TableT> ReadTable(std::string_view text, const Schema<typename TableT::Row>& schema,
                                  LoadResult& result, const std::string& source = {},
                                  const ReadOptions& options = {}) {
    using Key = typename TableT::Key;
    using Row = typename TableT::Row;
    static_assert(std::is_base_of_v<KeyedTable<Key, Row>, TableT>, "TableT must derive from KeyedTable");
    auto keyMember = schema.template KeyMember<Key>();
    if (!keyMember) throw std::logic_error("the row schema declares no key of the table's key type");

    ReadContext ctx(result, source, options);
    if (detail::IsBlank(text)) {
        ctx.Error("", "the document is empty", true);
        return nullptr;
    }
    JsonParseResult parsed = ParseJson(text);
    if (!parsed.value) {
        ctx.Error("", "the document is not JSON: " + parsed.error, true);
        return nullptr;
    }
    const JsonValue& doc = *parsed.value;
    if (!doc.IsArray()) {
        ctx.Error("", "the document is not a JSON array (" + FoundText(doc) + ")", true);
        return nullptr;
    }

    auto table = std::make_unique<TableT>();
    const std::string& keyName = schema.KeyName();
    for (std::size_t i = 0; i < doc.Items().size(); ++i) {
        const JsonValue& item = doc.Items()[i];
        std::string path = "[" + std::to_string(i) + "]";
        if (!item.IsObject()) {
            ctx.Error(path, "expected a row object, " + FoundText(item), false);
            continue;
        }
        const std::string* writtenKey = nullptr;
        const JsonValue* keyValue = item.Find(keyName, &writtenKey);
        if (!keyValue) {
            ctx.Error(path, "the row has no \"" + keyName + "\"; it is left out", false);
            continue;
        }
        std::string keyPath = path + "." + *writtenKey;
        Key key{};
        std::string error;
        if (keyValue->IsNull()) error = "expected an id, found null";
        if (!error.empty() || !ValueCodec<Key>::Read(*keyValue, key, error)) {
            ctx.Error(keyPath, error + "; the row is left out", false);
            continue;
        }
        if (table->Contains(key)) {
            ctx.Error(keyPath, "repeats the id " + detail::KeyText(key) + " of an earlier row; the row is left out",
                      false);
            continue;
        }
        auto row = std::make_unique<Row>();
        (*row).*keyMember = key;
        schema.ReadObject(*row, item, path, ctx);
        table->Add(std::move(key), std::move(row));
    }
    return table;
}

// The table as a compact JSON array: each row an object with its id first, then its columns in
// declaration order; enumerations by name, decimals as they were read.
template <class K, class R>
std::string WriteTable(const KeyedTable<K, R>& table, const Schema<R>& schema) {
    std::vector<JsonValue> rows;
    rows.reserve(static_cast<std::size_t>(table.Count()));
    for (const R& row : table) rows.push_back(schema.WriteObject(row));
    return JsonValue::Array(std::move(rows)).Dump();
}

}  // namespace engine
