#include "cli/Session.h"

#include <filesystem>

#include "cli/CliError.h"
#include "quillstone/platform/Connection.h"
#include "quillstone/platform/DateTime.h"
#include "quillstone/server/clsBarCodeSystem.h"
#include "quillstone/server/clsContext.h"
#include "quillstone/server/host/HostCommon.h"
#include "quillstone/server/host/DbHostLogin.h"
#include "quillstone/server/host/HostLogin.h"

namespace quillstone::cli {
namespace {

// The file of an "sqlite:PATH" connection string; empty for other databases and for memory.
std::string SqliteFile(const std::string& db) {
  const std::string scheme = "sqlite:";
  if (db.size() <= scheme.size() || db.compare(0, scheme.size(), scheme) != 0) return "";
  const std::string path = db.substr(scheme.size());
  return path == ":memory:" ? "" : path;
}

}  // namespace

std::string Session::DbLabel() const {
  std::string label = options_.db;
  // URI form: scheme://user:password@host
  const auto scheme = label.find("://");
  const auto at = label.find('@');
  if (scheme != std::string::npos && at != std::string::npos && at > scheme) {
    const auto colon = label.find(':', scheme + 3);
    if (colon != std::string::npos && colon < at) label.replace(colon + 1, at - colon - 1, "***");
  }
  // key=value form: password=secret
  const auto key = label.find("password=");
  if (key != std::string::npos) {
    const auto start = key + 9;
    const auto end = label.find(' ', start);
    label.replace(start, (end == std::string::npos ? label.size() : end) - start, "***");
  }
  return label;
}

Session::Session(GlobalOptions options) : options_(std::move(options)) {}

Session::~Session() {
  try {
    Stop();
  } catch (...) {
    // The process is ending; a failure to close changes nothing the user could act on.
  }
}

void Session::RequireDatabase() const {
  const std::string file = SqliteFile(options_.db);
  if (!file.empty() && !std::filesystem::exists(file))
    throw CliError("数据库文件'" + file + "'不存在；请先用`quillstone init`创建它（或用--db指定数据库）");
}

std::shared_ptr<Connection> Session::OpenConnection(bool mustExist) const {
  if (mustExist) RequireDatabase();
  return Connection::Open(options_.db);
}

clsBarCodeSystem& Session::System() {
  if (system_) return *system_;
  // The root opens its own connection from the login; the check comes first so a mistyped path
  // does not leave an empty database file behind.
  RequireDatabase();
  const Variant loginDate = options_.loginDate.empty() ? Variant() : Variant(options_.loginDate);
  std::shared_ptr<HostLogin> login = DbHostLogin::Create(options_.db, options_.user, loginDate);
  auto system = std::make_shared<clsBarCodeSystem>();
  system->InitSystem(login);
  system_ = std::move(system);
  return *system_;
}

clsRuleManager& Session::Rules() { return *System().GetRuleManager(); }
clsBarCodeManager& Session::BarCodes() { return *System().GetBarCodeManager(); }
clsItemSourceManager& Session::Sources() { return *System().GetItemSourceManager(); }
Connection& Session::Conn() { return *System().context()->mConn(); }
std::shared_ptr<clsContext> Session::Context() { return System().context(); }

std::string Session::LoginDateText() { return System().context()->objLogin()->loginDate().toString(); }


void Session::Stop() {
  if (!system_) return;
  auto system = std::move(system_);
  system->ExitSystem();
}

}  // namespace quillstone::cli
