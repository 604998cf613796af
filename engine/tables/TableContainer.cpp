/*
 * Takes a set of declared tables through reading, post-load and export. Each entry carries
 * functions that reach one slot of the derived container, so the loops here need no table types.
 * Both bakes send each text through Import, merge the results and run PostLoad once after the last
 * table, so a post-load step can already look at tables declared later.
 */
#include "engine/tables/TableContainer.h"

#include "engine/core/Log.h"

namespace engine {

TableContainer::TableContainer(TableLogger logger) : logger_(std::move(logger)) {}

TableContainer::~TableContainer() = default;

void TableContainer::LogLine(const std::string& line) const {
    if (logger_) logger_(line);
    else Log::Error(line);
}

std::vector<std::string> TableContainer::TableNames() const {
    std::vector<std::string> names;
    for (const auto& e : entries_) names.push_back(e.name);
    return names;
}

const TableContainer::Entry& TableContainer::Find(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return e;
    throw std::invalid_argument("no table is named \"" + name + "\"");
}

// Throws std::invalid_argument for an undeclared name; false means declared but absent.
bool TableContainer::Has(const std::string& name) const { return Find(name).present(); }

std::vector<std::string> TableContainer::MissingTables() const {
    std::vector<std::string> names;
    for (const auto& e : entries_)
        if (!e.present()) names.push_back(e.name);
    return names;
}

LoadResult TableContainer::Import(const std::string& name, std::string_view text, const std::string& source) {
    const Entry& e = Find(name);
    // The reader's result is assigned to the slot even when it is nullptr, so text that holds no
    // array drops the table an earlier import left there.
    LoadResult result = e.read(text, source.empty() ? name : source, options_);
    for (const auto& error : result.errors) LogLine(error.Text());
    return result;
}

LoadResult TableContainer::Bake(const std::function<std::string(const std::string&)>& load,
                                const TableAddress& address) {
    LoadResult all;
    for (const auto& name : TableNames()) {
        std::string where = address ? address(name) : name;
        // If this throws, tables already read stay in their slots and PostLoad does not run.
        std::string text = load(where);
        all.Merge(Import(name, text, where));
    }
    // Runs even when some imports failed; absent tables are skipped by their own entry.
    PostLoad();
    return all;
}

Task<LoadResult> TableContainer::BakeAsync(std::function<Task<std::string>(std::string)> load,
                                           TableAddress address) {
    LoadResult all;
    const std::vector<std::string> names = TableNames();
    for (const auto& name : names) {
        std::string where = address ? address(name) : name;
        Task<std::string> loading = load(where);
        std::string text = co_await loading;
        all.Merge(Import(name, text, where));
    }
    PostLoad();
    co_return all;
}

void TableContainer::PostLoad() {
    for (const auto& e : entries_) e.postLoad();
}

std::optional<std::string> TableContainer::Export(const std::string& name) const { return Find(name).write(); }

void TableContainer::ExportAll(const std::function<void(const std::string&, const std::string&)>& save,
                               const TableAddress& address) const {
    for (const auto& e : entries_)
        if (auto text = e.write()) save(address ? address(e.name) : e.name, *text);
}

}  // namespace engine
