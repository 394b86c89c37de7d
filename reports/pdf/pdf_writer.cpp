/*
 * Builds a PDF in memory while counting its bytes, because the cross-reference table must state
 * the file offset of the objects. PdfWriterCreate makes the header, PdfWriterAddJpegPage appends a
 * node holding five objects, PdfWriterFinish puts the document-wide objects and the table into
 * tail, and PdfWriterCopyOut joins the pieces. They share byteTotal, the file position where the
 * next text will land, so text has to be counted in the order in which it is copied out. Pages are
 * refused once finished is set, and copying out is refused until then.
 */
#include "reports/pdf/pdf_writer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "reports/pdf/pdf_date.h"
#include "reports/pdf/pdf_text.h"

namespace orva {
namespace {

// Offsets in the cross-reference table have ten digits; keep well inside them.
constexpr std::int64_t kMaxDocumentBytes = std::numeric_limits<std::int32_t>::max();

// The generation number is 0 throughout, matching the "00000" of in-use entries and the "0 R" of
// references.
void appendObjectHead(std::string& out, std::int64_t number) {
  AppendInt(out, number);
  out.append(" 0 obj\n");
}

// Enters the object at the current byte total, then appends its text and counts it.
void writeObject(PdfWriter& writer, std::string& area, std::int64_t number, const std::string& text) {
  // The offset is taken before byteTotal moves on, and text has to begin with the object number
  // itself. The area passed in must be the piece that is last in the file so far, or the offset
  // would point elsewhere.
  PdfXrefSet(writer, number, writer.byteTotal, 'n');
  area.append(text);
  writer.byteTotal += static_cast<std::int64_t>(text.size());
}

// Builds the XMP metadata as one XML text. The five parameters share a type, so a swapped pair
// still compiles; keep callers in this order.
std::string xmpPacket(std::string_view date, std::string_view title, std::string_view keywords,
                      std::string_view subject, std::string_view creator) {
  // Only the value is escaped; the name goes in twice as it is and must be a valid element name.
  const auto element = [](std::string& out, std::string_view name, std::string_view value) {
    out.append("<").append(name).append(">").append(XmlEscaped(value));
    out.append("</").append(name).append(">\n");
  };
  std::string xmp;
  xmp.append("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n");
  xmp.append("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n");
  xmp.append("<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n");
  xmp.append("<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n");
  element(xmp, "dc:title", title);
  element(xmp, "dc:subject", subject);
  element(xmp, "dc:creator", creator);
  element(xmp, "dc:date", date);
  xmp.append("</rdf:Description>\n");
  xmp.append("<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n");
  element(xmp, "xmp:CreateDate", date);
  element(xmp, "xmp:CreatorTool", creator);
  element(xmp, "xmp:MetadataDate", date);
  xmp.append("</rdf:Description>\n");
  xmp.append("<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n");
  element(xmp, "pdf:Keywords", keywords);
  element(xmp, "pdf:PDFVersion", "1.4");
  element(xmp, "pdf:Producer", kPdfProducer);
  xmp.append("</rdf:Description>\n");
  xmp.append("</rdf:RDF>\n");
  xmp.append("</x:xmpmeta>\n");
  xmp.append("<?xpacket end=\"r\"?>\n");
  return xmp;
}

}  // namespace

std::unique_ptr<PdfWriter> PdfWriterCreate(double pageWidthInches, double pageHeightInches, double marginInches) {
  std::unique_ptr<PdfWriter> writer(new (std::nothrow) PdfWriter);
  if (!writer) return nullptr;
  try {
    // The cast drops the fraction, and the image limits below start from the truncated size. With
    // a margin of 0.5 inch a 595 point page leaves 595 - 72 = 523 points.
    writer->pageWidth = static_cast<std::uint32_t>(pageWidthInches * 72.0);
    writer->pageHeight = static_cast<std::uint32_t>(pageHeightInches * 72.0);
    writer->margin = marginInches;
    writer->maxImageWidth = writer->pageWidth - 2.0 * marginInches * 72.0;
    writer->maxImageHeight = writer->pageHeight - 2.0 * marginInches * 72.0;
    writer->byteTotal = 0;
    // Object 0 heads the list of free objects and takes the first line of the table.
    PdfXrefSet(*writer, 0, 0, 'f');
    // The bytes FF in the comment line show programs that copy the file that it is binary, not
    // text. With the banner the header has 44 bytes.
    writer->header.append("%PDF-1.4\n%\xFF");
    writer->header.append(kPdfProducer);
    writer->header.append("\xFF\n");
    writer->byteTotal += static_cast<std::int64_t>(writer->header.size());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return writer;
}

void PdfXrefSet(PdfWriter& writer, std::int64_t objectNumber, std::int64_t offset, char kind) {
  const std::int64_t number = objectNumber == -1 ? writer.nextObject : objectNumber;
  if (number < 0) return;
  // Grows the table to reach the number; entries in between stay zero bytes until their own
  // objects are entered.
  if (writer.xref.size() <= static_cast<std::size_t>(number)) writer.xref.resize(number + 1);
  std::string entry;
  AppendPadded10(entry, offset);
  entry.append(kind == 'f' ? " 65535 f \n" : " 00000 n \n");
  // Ten digits, a blank, five digits, a blank, the kind, a blank and a line feed make exactly the
  // 20 bytes copied. Readers find an entry by multiplying, so the width must not change.
  std::memcpy(writer.xref[number].data(), entry.data(), writer.xref[number].size());
}

int PdfWriterAddJpegPage(PdfWriter* writer, std::uint32_t width, std::uint32_t height, std::size_t length,
                         const unsigned char* data, bool isColour, double dpiX, double dpiY) {
  if (writer == nullptr || writer->finished) return 1;
  if (writer->pageCount >= kPdfMaxPages) {
    std::printf("Add JPEG into PDF Skipped. Reason: Reached Max Page Number (%d) in single PDF.\n",
                static_cast<int>(kPdfMaxPages));
    return 1;
  }
  // A picture without a size or resolution cannot be placed on the page.
  if (width == 0 || height == 0 || !(dpiX > 0.0) || !(dpiY > 0.0) || data == nullptr || length == 0) return 1;
  // Counts the picture data plus 2048 bytes of room for the objects written around it, before
  // anything is changed.
  if (writer->byteTotal + static_cast<std::int64_t>(length) + 2048 > kMaxDocumentBytes) return 1;

  try {
    PdfPageNode node;
    node.jpeg.assign(data, data + length);
    node.width = width;
    node.height = height;

    // Numbers are fixed up front because the objects refer to each other before they are written.
    // The first page takes 2 to 6, the second 7 to 11.
    const std::int64_t image = writer->nextObject;
    const std::int64_t page = image + 1;
    const std::int64_t contents = image + 2;
    const std::int64_t contentLength = image + 3;
    const std::int64_t resources = image + 4;

    // Image object: its entry names the first digit, one byte after the leading line feed.
    node.before.push_back('\n');
    appendObjectHead(node.before, image);
    node.before.append("<</Type/XObject/Subtype/Image/Filter/DCTDecode/BitsPerComponent 8/ColorSpace/");
    node.before.append(isColour ? "DeviceRGB" : "DeviceGray");
    node.before.append("/Width ");
    AppendInt(node.before, width);
    node.before.append("/Height ");
    AppendInt(node.before, height);
    node.before.append("/Length ");
    AppendInt(node.before, static_cast<std::int64_t>(length));
    node.before.append(">>\nstream\n");
    // For the first page the line feed sits at offset 44, right after the header, and the object
    // begins at 45.
    PdfXrefSet(*writer, image, writer->byteTotal + 1, 'n');
    // The JPEG bytes live in their own vector but are counted here, between before and after, just
    // as they are copied out. The stream's end must be counted too before writeObject enters the
    // page object.
    writer->byteTotal += static_cast<std::int64_t>(node.before.size()) + static_cast<std::int64_t>(length);
    node.after.append("\nendstream\nendobj\n");
    writer->byteTotal += static_cast<std::int64_t>(node.after.size());

    // Size in points at the stated resolution. Only the shape is used from here on, so equal
    // densities cancel out; unequal ones matter: 1000 by 1000 pixels at 200 by 100 dpi are 360 by
    // 720 points, an upright picture.
    const double imageWidth = width * 72.0 / dpiX;
    const double imageHeight = height * 72.0 / dpiY;
    const double aspect = imageWidth / imageHeight;
    // A square picture counts as upright. Otherwise width and height of the page and its limits
    // swap places.
    const bool upright = imageWidth <= imageHeight;
    const double availableWidth = upright ? writer->maxImageWidth : writer->maxImageHeight;
    const double availableHeight = upright ? writer->maxImageHeight : writer->maxImageWidth;
    const double boxWidth = upright ? writer->pageWidth : writer->pageHeight;
    const double boxHeight = upright ? writer->pageHeight : writer->pageWidth;
    double drawnWidth = availableWidth;
    double drawnHeight = availableWidth / aspect;
    // Width limits the picture unless the space is wider in shape than the picture. 3000 by 2000
    // pixels at 300 dpi have aspect 1.5; a turned A4 page without margin offers 841 / 595 = 1.41,
    // so the width stays 841 and the height becomes 560.67. With aspect 0.5 on the upright page,
    // 595 / 841 = 0.71 is larger, so the height is 841 and the width 420.50.
    if (availableWidth / availableHeight > aspect) {
      drawnHeight = availableHeight;
      drawnWidth = availableHeight * aspect;
    }

    std::string pageText;
    appendObjectHead(pageText, page);
    pageText.append("<</Type/Page/Parent 1 0 R/MediaBox[0 0 ");
    AppendFixed2(pageText, boxWidth);
    pageText.push_back(' ');
    AppendFixed2(pageText, boxHeight);
    pageText.append("]/Contents ");
    AppendInt(pageText, contents);
    pageText.append(" 0 R/Resources ");
    AppendInt(pageText, resources);
    pageText.append(" 0 R>>\nendobj\n");
    writeObject(*writer, node.after, page, pageText);
    node.pageObject = static_cast<std::int32_t>(page);

    // The first matrix moves the origin to the lower left corner of the centred picture, the
    // second stretches the unit square in which an image is drawn. In the 841 by 560.67 example
    // the shift is 0 and (595 - 560.67) / 2 = 17.17. q and Q keep both matrices local to this
    // picture.
    std::string content("q\n1 0 0 1 ");
    AppendFixed2(content, (boxWidth - drawnWidth) * 0.5);
    content.push_back(' ');
    AppendFixed2(content, (boxHeight - drawnHeight) * 0.5);
    content.append(" cm\n");
    AppendFixed2(content, drawnWidth);
    content.append(" 0 0 ");
    AppendFixed2(content, drawnHeight);
    content.append(" 0 0 cm\n/I");
    AppendInt(content, writer->nextImage);
    content.append(" Do\nQ\n");

    std::string contentsText;
    appendObjectHead(contentsText, contents);
    contentsText.append("<</Length ");
    // Refers to an object that holds the length, written after this one.
    AppendInt(contentsText, contentLength);
    contentsText.append(" 0 R>>stream\n").append(content).append("endstream\nendobj\n");
    writeObject(*writer, node.after, contents, contentsText);

    std::string lengthText;
    appendObjectHead(lengthText, contentLength);
    // Covers the content from "q" to the line feed after "Q", without the stream keywords.
    AppendInt(lengthText, static_cast<std::int64_t>(content.size()));
    lengthText.append("\nendobj\n");
    writeObject(*writer, node.after, contentLength, lengthText);

    std::string resourcesText;
    appendObjectHead(resourcesText, resources);
    resourcesText.append("<</ProcSet[/PDF/").append(isColour ? "ImageC" : "ImageB").append("]/XObject<</I");
    // The name must equal the one drawn in the contents, which is why nextImage advances only
    // after both are written.
    AppendInt(resourcesText, writer->nextImage);
    resourcesText.push_back(' ');
    AppendInt(resourcesText, image);
    resourcesText.append(" 0 R>>>>\nendobj\n");
    writeObject(*writer, node.after, resources, resourcesText);

    writer->nextObject = static_cast<std::uint32_t>(resources + 1);
    ++writer->nextImage;
    ++writer->pageCount;
    writer->pages.push_back(std::move(node));
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

std::int64_t PdfWriterFinish(PdfWriter& writer, std::string_view date, std::string_view title,
                             std::string_view author, std::string_view keywords, std::string_view subject,
                             std::string_view creator) {
  if (writer.finished || writer.header.empty()) return 0;
  try {
    // The last three numbers follow the pages: after a single page they are 7, 8 and 9.
    const std::int64_t metadata = writer.nextObject;
    const std::int64_t information = metadata + 1;
    const std::int64_t catalog = metadata + 2;

    const std::string packet = xmpPacket(date, title, keywords, subject, creator);
    std::string text;
    appendObjectHead(text, metadata);
    text.append("<</Type/Metadata /Subtype/XML /Length ");
    AppendInt(text, static_cast<std::int64_t>(packet.size()));
    text.append(">>\nstream\n").append(packet).append("endstream\nendobj\n");
    writeObject(writer, writer.tail, metadata, text);

    // Encoded once, as creation and modification date are the same.
    const std::string pdfDate = PdfTextString("D:" + PdfDateFromIso(date));
    text.clear();
    appendObjectHead(text, information);
    text.append("<<\n/Title ").append(PdfTextString(title));
    text.append("\n/Author ").append(PdfTextString(author));
    text.append("\n/Keywords ").append(PdfTextString(keywords));
    text.append("\n/Subject ").append(PdfTextString(subject));
    text.append("\n/Producer ").append(PdfTextString(kPdfProducer));
    text.append("\n/Creator ").append(PdfTextString(creator));
    text.append("\n/CreationDate ").append(pdfDate);
    text.append("\n/ModDate ").append(pdfDate);
    text.append("\n>>\nendobj\n");
    writeObject(writer, writer.tail, information, text);

    text.clear();
    appendObjectHead(text, catalog);
    text.append("<</Type/Catalog /Pages 1 0 R /Metadata ");
    AppendInt(text, metadata);
    text.append(" 0 R>>\nendobj\n");
    writeObject(writer, writer.tail, catalog, text);

    std::string kids;
    // Kids come in the order of adding, which is the page order a reader shows.
    for (const PdfPageNode& page : writer.pages) {
      if (!kids.empty()) kids.push_back(' ');
      AppendInt(kids, page.pageObject);
      kids.append(" 0 R");
    }
    // The page tree has number 1, reserved from the start so that pages could name their parent,
    // but is written here because its list needs the final pages. The table locates objects by
    // offset, so their order in the file is free.
    text.assign("1 0 obj\n<</Type/Pages /Kids [").append(kids).append("] /Count ");
    AppendInt(text, writer.pageCount);
    text.append(">>\nendobj\n");
    writeObject(writer, writer.tail, 1, text);

    // Taken before the table is appended, since startxref must point at the word "xref".
    const std::int64_t xrefPosition = writer.byteTotal;
    // One more than the highest number, as object 0 counts: 10 for a single page.
    const std::int64_t size = catalog + 1;
    text.assign("xref\n0 ");
    AppendInt(text, size);
    text.push_back('\n');
    for (std::int64_t number = 0; number < size; ++number) {
      // at() throws when an entry is lacking, and the handler below turns that into 0.
      const auto& entry = writer.xref.at(static_cast<std::size_t>(number));
      text.append(entry.data(), entry.size());
    }
    text.append("trailer\n<</Root ");
    AppendInt(text, catalog);
    text.append(" 0 R /Info ");
    AppendInt(text, information);
    text.append(" 0 R /Size ");
    AppendInt(text, size);
    text.append(">>\nstartxref\n");
    AppendInt(text, xrefPosition);
    text.append("\n%%EOF\n");
    writer.tail.append(text);
    // The table and trailer are no object, so they are counted by hand; the total returned must
    // cover them.
    writer.byteTotal += static_cast<std::int64_t>(text.size());
  } catch (const std::exception&) {
    return 0;
  }
  writer.finished = true;
  const auto fixedParts = static_cast<std::int64_t>(writer.header.size() + writer.tail.size());
  // Without pages, header and tail alone make up the whole total, so such a document reports 0.
  if (writer.tail.empty() || fixedParts >= writer.byteTotal) return 0;
  return writer.byteTotal;
}

int PdfWriterCopyOut(std::unique_ptr<PdfWriter> writer, unsigned char* buffer, std::size_t& length) {
  // A failed check leaves length as it was; the writer is released on return in either case,
  // because the function owns it.
  if (!writer || buffer == nullptr || !writer->finished || writer->byteTotal < 0 ||
      length < static_cast<std::size_t>(writer->byteTotal))
    return 1;
  unsigned char* out = buffer;
  const auto copy = [&out](const void* bytes, std::size_t count) {
    if (count == 0) return;
    std::memcpy(out, bytes, count);
    out += count;
  };
  // Header, then before, jpeg and after of the pages, then tail: this order must match the
  // counting, or the offsets in the table would miss their objects.
  copy(writer->header.data(), writer->header.size());
  for (const PdfPageNode& page : writer->pages) {
    copy(page.before.data(), page.before.size());
    copy(page.jpeg.data(), page.jpeg.size());
    copy(page.after.data(), page.after.size());
  }
  copy(writer->tail.data(), writer->tail.size());
  length = static_cast<std::size_t>(out - buffer);
  return 0;
}

}  // namespace orva
