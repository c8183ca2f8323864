#include "app/batch_case.h"

#include <filesystem>

#include "engine/device_table.h"
#include "formats/case_file.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"

namespace ventaro {

namespace {

// The reason of a read error without the "cannot read PATH: " the file layer puts first.
std::string ReadFailure(const std::string& path, const TrapError& e) {
  const std::string detail = e.what();
  const std::string prefix = "cannot read " + path + ": ";
  return detail.starts_with(prefix) ? "cannot read: " + detail.substr(prefix.size()) : detail;
}

}  // namespace

BatchCase LoadBatchCase(const std::string& path, FlowSolver& solver, MessageSink& messages, Questions& questions,
                        const ComputeContext& context) {
  CaseFileBytes bytes;
  ReadBatchCase(path, bytes);
  return LoadBatchCase(path, bytes, solver, messages, questions, context);
}

void ReadBatchCase(const std::string& path, CaseFileBytes& bytes) {
  bytes.error.clear();
  try {
    FileReader(path).ReadAll(bytes.text, kMaxCaseFileBytes + 1);
  } catch (const TrapError& e) {
    bytes.text.clear();
    bytes.error = ReadFailure(path, e);
  }
}

BatchCase LoadBatchCase(const std::string& path, const CaseFileBytes& bytes, FlowSolver& solver, MessageSink& messages,
                        Questions& questions, const ComputeContext& context) {
  BatchCase c;
  if (!bytes.error.empty()) {
    c.error = bytes.error;
    return c;
  }
  CaseFileRead read = ReadCaseFile(bytes.text);
  if (!read.ok) {
    c.error = "not a case file: " + read.error;
    return c;
  }
  c.read = true;
  c.record = std::move(read.record);
  c.units = std::move(read.units);
  c.record.caseFileName = std::filesystem::path(path).stem().string();
  const ComputeContext own = CaseContext(context, c.record);
  c.record.limits = LoadDeviceLimits(c.record.deviceType, own);

  if (const Status ready = ReadyForCalculation(c.record); !ready.ok()) {
    c.error = ready.reason();
    return c;
  }
  const Status computed = ComputeLoadedCase(c.record, c.units, solver, messages, questions, own);
  c.computed = computed.ok();
  if (!c.computed) c.error = "the case cannot be computed: " + computed.reason();
  return c;
}

}  // namespace ventaro
