// The OFX transaction ids each account has taken in before, so that a statement imported
// again is all duplicates. Kept in OFXSEEN.TXT of the data directory, a line an id: the
// account code, a blank and the id, its bytes outside printable ASCII (and "%") as %XX.
#pragma once

#include <set>
#include <string>

namespace statement_import {

class SeenIds {
public:
    static SeenIds Load(const std::string& dataDirectory);
    void Save(const std::string& dataDirectory) const;

    bool Seen(const std::string& accountCode, const std::string& id) const;
    void Add(const std::string& accountCode, const std::string& id);
    bool changed() const { return changed_; }

private:
    std::set<std::string> lines_;
    bool changed_ = false;
};

}  // namespace statement_import
