#pragma once
// What reading a table reported: every error with the document it came from and the JSON path
// of the value, and whether the load as a whole failed.
//
// Path notation: a row is "[3]", a column of it "[3].ItemCounts", a list element
// "[3].ItemCounts[1]", a phase's column "[0].Arr[1].PartValues[0]". The path is empty for an
// error about the document itself. Keys are written as the document spells them.
#include <string>
#include <vector>

namespace engine {

struct TableError {
    std::string source;   // the document's address ("json/Product.json"), or empty
    std::string path;     // JSON path of the value in error, or empty for the whole document
    std::string message;  // "expected an integer, found a string"
    // An error that fails the load: the document holds no array, a list column is missing or
    // not an array, a list element cannot be read, or paired lists differ in length. Other
    // errors (a column in error, a dropped row) are logged and reading goes on.
    bool fatal = false;

    // "json/Product.json: [3].ItemCounts[1]: expected an integer, found a string"
    std::string Text() const;
};

struct LoadResult {
    std::vector<TableError> errors;
    bool failed = false;

    bool Ok() const { return !failed; }
    void Add(TableError error);
    void Merge(const LoadResult& other);
    // Every error's text, one a line.
    std::string Summary() const;
};

struct ReadOptions {
    // Count every error as failing the load (not only the fatal ones): for builds that must
    // ship clean content.
    bool failOnAnyError = false;
    // Report keys that name no column (and are not declared ignored) as non-fatal errors.
    bool reportUnknownKeys = false;
};

}  // namespace engine
