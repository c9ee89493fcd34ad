#include "support/ResourceServer.h"

#include "support/WebApiBackEnd.h"

namespace eng::test {

namespace {
std::string under(const std::string& folder, const std::string& path)
{
    std::string whole = "/" + folder;
    if (whole.back() != '/')
        whole += '/';
    return whole + path;
}
} // namespace

void ResourceServer::servePack(const std::string& folder, const std::vector<File>& files)
{
    m_http.on(under(folder, "files.dat"), HttpReply::text(200, FilesList(files)));
    for (const File& file : files)
        m_http.on(under(folder, file.path), HttpReply::text(200, file.bytes));
}

void ResourceServer::serveFile(const std::string& path, const std::string& bytes)
{
    m_http.on(path, HttpReply::text(200, bytes));
}

std::string ResourceServer::FilesList(const std::vector<File>& files)
{
    std::string text;
    for (const File& file : files)
        text += file.path + " " + WebApiBackEnd::Md5Hex(file.bytes) + "\n";
    return text;
}

std::vector<std::string> ResourceServer::requestedPaths() const
{
    std::vector<std::string> paths;
    for (const HttpRecordedRequest& request : m_http.requests())
        paths.push_back(request.path);
    return paths;
}

} // namespace eng::test
