#include "engine/layout/LayoutLoader.h"

#include <algorithm>

#include "engine/base/JsonParse.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutJson.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/TimelineReader.h"

namespace eng {

namespace lj = layoutjson;
using JsonValue = rapidjson::Value;

namespace {

LayoutLoader* s_instance = nullptr;

void addUnique(std::vector<std::string>& list, const std::string& item)
{
    if (!item.empty() && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Every "plist" named in the value, and the sheets of nested layouts (visited once each).
void collectSheets(LayoutLoader& loader, const JsonValue& value, std::vector<std::string>& sheets,
                   std::vector<std::string>& visited);

void collectFileSheets(LayoutLoader& loader, const std::string& file, std::vector<std::string>& sheets,
                       std::vector<std::string>& visited)
{
    if (std::find(visited.begin(), visited.end(), file) != visited.end())
        return;
    visited.push_back(file);
    rapidjson::Document doc;
    if (!loader.loadDocument(file, doc))
        return;
    const JsonValue* declared = lj::member(doc, "sheets");
    if (declared && declared->IsArray())
        for (const JsonValue& sheet : declared->GetArray())
            if (sheet.IsString())
                addUnique(sheets, sheet.GetString());
    collectSheets(loader, doc, sheets, visited);
}

void collectSheets(LayoutLoader& loader, const JsonValue& value, std::vector<std::string>& sheets,
                   std::vector<std::string>& visited)
{
    if (value.IsArray()) {
        for (const JsonValue& item : value.GetArray())
            collectSheets(loader, item, sheets, visited);
        return;
    }
    if (!value.IsObject())
        return;
    std::string text;
    if (lj::readString(value, "plist", text))
        addUnique(sheets, text);
    if (lj::readString(value, "type", text) && text == "Nested" && lj::readString(value, "file", text))
        collectFileSheets(loader, text, sheets, visited);
    for (const auto& m : value.GetObject())
        if (m.value.IsObject() || m.value.IsArray())
            collectSheets(loader, m.value, sheets, visited);
}

} // namespace

LayoutLoader* LayoutLoader::getInstance()
{
    if (!s_instance)
        s_instance = new LayoutLoader();
    return s_instance;
}

void LayoutLoader::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void LayoutLoader::reportOnce(const std::string& file, const std::string& problem)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_reported.insert(file).second)
            return;
    }
    log("LayoutLoader: %s: %s", file.c_str(), problem.c_str());
}

bool LayoutLoader::loadDocument(const std::string& file, rapidjson::Document& doc)
{
    Files* files = Files::getInstance();
    if (file.empty() || files->fullPathForFilename(file).empty()) {
        reportOnce(file, "layout file missing");
        return false;
    }
    std::string error;
    if (!parseJson(files->getStringFromFile(file), doc, &error)) {
        reportOnce(file, "not a layout document (" + error + ")");
        return false;
    }
    if (!doc.IsObject()) {
        reportOnce(file, "not a layout document (no JSON object)");
        doc.SetNull();
        return false;
    }
    const JsonValue* root = lj::member(doc, "root");
    if (!root || !root->IsObject()) {
        reportOnce(file, "layout document without a root node");
        doc.SetNull();
        return false;
    }
    return true;
}

Node* LayoutLoader::createNode(const std::string& file)
{
    LayoutReader reader(*getInstance());
    return reader.readFile(file);
}

Timeline* LayoutLoader::createTimeline(const std::string& file)
{
    rapidjson::Document doc;
    if (!getInstance()->loadDocument(file, doc))
        return nullptr;
    const JsonValue* data = lj::member(doc, "timeline");
    return data ? readTimeline(*data, file) : nullptr;
}

std::vector<std::string> LayoutLoader::getLayoutSheets(const std::string& file)
{
    std::vector<std::string> sheets;
    std::vector<std::string> visited;
    collectFileSheets(*getInstance(), file, sheets, visited);
    return sheets;
}

} // namespace eng
