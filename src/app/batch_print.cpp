// ventaro --print CASE.CAS: the data sheet without a terminal.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/batch_print.h"
#include "screens/actions.h"
#include "sizing/calculation.h"
#include "sheet/data_sheet.h"
#include "platform/error_trap.h"
#include "engine/device_table.h"
#include "formats/case_file.h"

namespace ventaro {

namespace {

class StandardErrorSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

// Every question is answered yes; the question still goes on record.
class AnswerYes : public Questions {
 public:
  bool AskContinue(std::string_view text) override {
    std::fprintf(stderr, "%.*s  Continue Y/N ? Y\n", static_cast<int>(text.size()), text.data());
    return true;
  }
};

CalendarDate SystemToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "ventaro: %s\n", text.c_str());
  return 1;
}

}  // namespace

int RunBatchPrint(const std::string& casePath, const std::string& printerDestination,
                  const PrinterOptions& printerOptions) {
  std::error_code ec;
  if (std::filesystem::is_directory(casePath, ec)) return Fail("cannot read " + casePath + ": it is a directory");
  std::ifstream in(casePath, std::ios::binary);
  if (!in) return Fail("cannot read " + casePath + ": " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Fail("cannot read " + casePath);
  CaseFileRead read = ReadCaseFile(text.str());
  if (!read.ok) return Fail(casePath + " is not a case file: " + read.error);

  CaseRecord record = std::move(read.record);
  UnitSet units = std::move(read.units);
  record.caseFileName = std::filesystem::path(casePath).stem().string();
  record.limits = LoadDeviceLimits(record.deviceType);

  StandardErrorSink messages;
  if (std::string missing = MissingForCalculation(record); !missing.empty())
    return Fail(casePath + ": " + missing);
  FlowSolver solver;
  AnswerYes yes;
  if (!ComputeLoadedCase(record, units, solver, messages, yes))
    return Fail(casePath + ": the case cannot be computed, nothing printed");

  try {
    Printer printer(OpenPrinterDestination(printerDestination.empty() ? "-" : printerDestination, printerOptions));
    PrintDataSheetPages(printer, units, record, solver, messages, SystemToday());
  } catch (const TrapError& e) {
    return Fail(std::string("Look after your printer (") + e.what() + ")");
  }
  return 0;
}

}  // namespace ventaro
