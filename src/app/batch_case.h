#pragma once
#include <string>

#include "case/case_record.h"
#include "core/message_sink.h"
#include "engine/flow_solver.h"
#include "sizing/calculation.h"
#include "units/unit_set.h"

namespace ventaro {

// One case file of batch mode, read as Load case reads it (a regular file,
// opened without blocking, at most the same size) and computed as the main
// calculation computes a case just loaded.
struct BatchCase {
  bool read = false;      // record and units hold the case file
  bool computed = false;  // the main calculation gave full-scale results
  CaseRecord record;
  UnitSet units;
  std::string error;  // why not, without the file name
};

// Corrections and warnings go to messages, every question to questions; the
// case is computed in the context (with its own edition, unless --edition gave the
// context's).
BatchCase LoadBatchCase(const std::string& path, FlowSolver& solver, MessageSink& messages, Questions& questions,
                        const ComputeContext& context = {});

// A case file's bytes, read apart from their computing (so that one thread
// can read the files in order while others compute).
struct CaseFileBytes {
  std::string text;
  std::string error;  // why it could not be read, without the file name; "" when read
};

// Reads the case file at path as LoadBatchCase reads it, into bytes (whose
// buffer is kept for the next file).
void ReadBatchCase(const std::string& path, CaseFileBytes& bytes);

// LoadBatchCase of the bytes ReadBatchCase read from path.
BatchCase LoadBatchCase(const std::string& path, const CaseFileBytes& bytes, FlowSolver& solver, MessageSink& messages,
                        Questions& questions, const ComputeContext& context = {});

}  // namespace ventaro
