/*
 * Writes a byte pattern with SaveFileBytes and reads it back both as a LargeBuffer and as a
 * string, so the two readers are held to the same bytes. Further cases cover paths that cannot be
 * read and what a LargeBuffer leaves behind when moved. Each test that touches the disk has its
 * own temporary folder.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "data/files/file_bytes.h"

namespace orva {
namespace {

// Sizes on both sides of the size from which a buffer is mapped in huge pages.
class FileBuffers : public testing::TestWithParam<std::size_t> {};

TEST_P(FileBuffers, HoldTheFileByteForByteAsTheStringReadDoes) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bytes.bin"));
  std::string bytes(GetParam(), '\0');
  // The i / 4099 term shifts the pattern, and bytes 4096 apart differ by 189 or 190 modulo 251, so
  // a page copied to the wrong place shows.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + i / 4099) % 251);
  ASSERT_TRUE(SaveFileBytes(path, bytes));

  const std::optional<platform::LargeBuffer> buffer = ReadFileBuffer(path);
  ASSERT_TRUE(buffer.has_value());
  ASSERT_EQ(buffer->size(), bytes.size());
  EXPECT_TRUE(buffer->view() == bytes) << "the bytes differ";
  EXPECT_EQ(ReadFileBytes(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileBuffers,
                         testing::Values(std::size_t{0}, std::size_t{1}, std::size_t{4095},
                                         (std::size_t{4} << 20) - 1, (std::size_t{4} << 20) + 4097));

TEST(FileBuffers, AMissingFileOrAFolderGivesNone) {
  QTemporaryDir dir;
  EXPECT_FALSE(ReadFileBuffer(dir.filePath(QStringLiteral("missing.xls"))).has_value());
  EXPECT_FALSE(ReadFileBuffer(dir.path()).has_value());
  EXPECT_FALSE(ReadFileBytes(dir.path()).has_value());
}

TEST(FileBuffers, AMovedBufferKeepsItsBytesAndLeavesNoneBehind) {
  for (const std::size_t size : {std::size_t{16}, std::size_t{5} << 20}) {
    std::optional<platform::LargeBuffer> made = platform::LargeBuffer::Make(size);
    ASSERT_TRUE(made.has_value());
    made->data()[0] = 'a';
    made->data()[size - 1] = 'z';
    platform::LargeBuffer moved = std::move(*made);
    // The moved-from buffer is read on purpose: it must be empty, or two owners would hold the
    // same bytes.
    EXPECT_EQ(made->size(), 0u);
    EXPECT_EQ(made->data(), nullptr);
    ASSERT_EQ(moved.size(), size);
    EXPECT_EQ(moved.data()[0], 'a');
    EXPECT_EQ(moved.data()[size - 1], 'z');
    std::optional<platform::LargeBuffer> other = platform::LargeBuffer::Make(32);
    ASSERT_TRUE(other.has_value());
    *other = std::move(moved);
    EXPECT_EQ(other->size(), size);
    EXPECT_EQ(other->data()[size - 1], 'z');
  }
}

}  // namespace
}  // namespace orva
