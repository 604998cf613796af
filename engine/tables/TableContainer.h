#pragma once
// A set of named tables read together: a derived container declares its tables in its
// constructor, in the order their documents are read and their post-load steps run:
//
//   class Sheets : public engine::TableContainer {
//   public:
//       explicit Sheets(engine::TableLogger logger) : TableContainer(std::move(logger)) {
//           Table("StageInfo", stageInfo_, StageInfoSheet::MakeSchema());
//           Table("UI", ui_, UISheet::MakeSchema());
//       }
//       StageInfoSheet* StageInfo() const { return stageInfo_.get(); }
//       UISheet* UI() const { return ui_.get(); }
//   private:
//       std::unique_ptr<StageInfoSheet> stageInfo_;
//       std::unique_ptr<UISheet> ui_;
//   };
//
// `Bake` (or `BakeAsync`) loads each table's document by address, reads it, and then runs the
// post-load step. Each error is written to the logger as one line, "<address>: <path>:
// <message>", and returned in the LoadResult; a table whose document holds no array stays
// absent (nullptr) and fails the result.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/tables/LoadResult.h"
#include "engine/tables/TableReader.h"

namespace engine {

using TableLogger = std::function<void(const std::string& line)>;
// Forms a document's address from a table's name ("StageInfo" -> "json/StageInfo.json").
using TableAddress = std::function<std::string(const std::string& tableName)>;

class TableContainer {
public:
    // `logger` receives one line per error; when empty, errors go to the engine log.
    explicit TableContainer(TableLogger logger);
    virtual ~TableContainer();
    TableContainer(const TableContainer&) = delete;
    TableContainer& operator=(const TableContainer&) = delete;

    // Table names in declaration order.
    std::vector<std::string> TableNames() const;
    bool Has(const std::string& name) const;  // the table was read (its document held an array)
    std::vector<std::string> MissingTables() const;

    void SetReadOptions(ReadOptions options) { options_ = options; }
    const ReadOptions& GetReadOptions() const { return options_; }

    // Reads one table from already loaded text, replacing what it held; errors are logged and
    // returned, tagged with `source` (the table's name when empty). Post-load does not run.
    // std::invalid_argument for a name no table has.
    LoadResult Import(const std::string& name, std::string_view text, const std::string& source = {});

    // For each table in declaration order: load the text at its address (an exception from
    // `load` ends the bake with that error), read it; then PostLoad(). `address` defaults to
    // the table's name.
    LoadResult Bake(const std::function<std::string(const std::string& address)>& load,
                    const TableAddress& address = {});
    // The same with a load that completes later (the asset store's); each load is awaited
    // before the next starts. The container must outlive the flow.
    Task<LoadResult> BakeAsync(std::function<Task<std::string>(std::string address)> load,
                               TableAddress address = {});

    // Runs each present table's PostLoad() in declaration order. A container that derives more
    // from its tables overrides this and calls the base first.
    virtual void PostLoad();

    // The table as compact JSON, or nothing when the table is absent.
    std::optional<std::string> Export(const std::string& name) const;
    // Writes every present table through `save`, in declaration order.
    void ExportAll(const std::function<void(const std::string& address, const std::string& text)>& save,
                   const TableAddress& address = {}) const;

    // Writes one line to the container's logger.
    void LogLine(const std::string& line) const;

protected:
    // Declares a table: `slot` (a member of the derived container) receives it when read.
    template <class T>
    void Table(std::string name, std::unique_ptr<T>& slot, Schema<typename T::Row> schema) {
        for (const auto& e : entries_)
            if (e.name == name) throw std::invalid_argument("table \"" + name + "\" is declared twice");
        auto shared = std::make_shared<const Schema<typename T::Row>>(std::move(schema));
        std::unique_ptr<T>* target = &slot;
        Entry e;
        e.name = std::move(name);
        e.read = [target, shared](std::string_view text, const std::string& source, const ReadOptions& options) {
            LoadResult result;
            *target = ReadTable<T>(text, *shared, result, source, options);
            return result;
        };
        e.present = [target] { return *target != nullptr; };
        e.postLoad = [target] {
            if (*target) (*target)->PostLoad();
        };
        e.write = [target, shared]() -> std::optional<std::string> {
            if (!*target) return std::nullopt;
            return WriteTable(**target, *shared);
        };
        entries_.push_back(std::move(e));
    }

private:
    struct Entry {
        std::string name;
        std::function<LoadResult(std::string_view, const std::string&, const ReadOptions&)> read;
        std::function<bool()> present;
        std::function<void()> postLoad;
        std::function<std::optional<std::string>()> write;
    };
    const Entry& Find(const std::string& name) const;

    TableLogger logger_;
    ReadOptions options_;
    std::vector<Entry> entries_;
};

}  // namespace engine
