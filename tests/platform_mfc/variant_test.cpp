// Variants: construction, copies that own their strings, and the conversions field values need.
#include <afxdisp.h>
#include <gtest/gtest.h>

TEST(COleVariant, ConstructorsSetTheType) {
  EXPECT_EQ(COleVariant().vt, VT_EMPTY);
  COleVariant s("Doe");
  EXPECT_EQ(s.vt, VT_BSTR);
  EXPECT_STREQ(s.bstrVal, "Doe");
  // The cast picks the 16-bit constructor; a plain int gives VT_I4, as 70000 does below.
  COleVariant minusOne((short)-1);
  EXPECT_EQ(minusOne.vt, VT_I2);
  EXPECT_EQ(minusOne.iVal, -1);
  // The second argument makes the short a truth value, so 1 is stored as VARIANT_TRUE, which is
  // -1.
  COleVariant yes((short)1, VT_BOOL);
  EXPECT_EQ(yes.vt, VT_BOOL);
  EXPECT_EQ(yes.boolVal, VARIANT_TRUE);
  COleVariant l(70000);
  EXPECT_EQ(l.vt, VT_I4);
  EXPECT_EQ(l.lVal, 70000);
  COleVariant lg(5L);
  EXPECT_EQ(lg.vt, VT_I4);
  COleVariant f(1.5f);
  EXPECT_EQ(f.vt, VT_R4);
  COleVariant d(2.25);
  EXPECT_EQ(d.vt, VT_R8);
  COleVariant dt(COleDateTime(2000, 3, 5, 0, 0, 0));
  EXPECT_EQ(dt.vt, VT_DATE);
  // Dates count days from 30 December 1899. 1 January 2000 is day 36526; 31 days of January, 29 of
  // February and 4 more give 36590.
  EXPECT_DOUBLE_EQ(dt.date, 36590.0);
  COleVariant str(CString("x"));
  EXPECT_EQ(str.vt, VT_BSTR);
}

TEST(COleVariant, CopiesOwnTheirStrings) {
  COleVariant a("first");
  COleVariant b(a);
  // Different pointers prove that the string was duplicated. Two variants sharing one string would
  // both free it. Equality, checked next, goes by content.
  EXPECT_NE(a.bstrVal, b.bstrVal);
  EXPECT_TRUE(a == b);
  a = "second";
  EXPECT_STREQ(b.bstrVal, "first");
  b = a;
  EXPECT_STREQ(b.bstrVal, "second");
  b = (LONG)3;
  EXPECT_EQ(b.vt, VT_I4);
  // Detach hands the value over and leaves b empty, so b's destructor has nothing to clear. The
  // raw VARIANT now belongs to the test; it holds a number, so nothing needs freeing.
  VARIANT raw = b.Detach();
  EXPECT_EQ(b.vt, VT_EMPTY);
  EXPECT_EQ(raw.lVal, 3);
  COleVariant moved(std::move(a));
  EXPECT_STREQ(moved.bstrVal, "second");
  // The moved-from variant must be empty, or both destructors would free the same string.
  EXPECT_EQ(a.vt, VT_EMPTY);
}

struct ChangeCase {
  const char* from;
  VARTYPE to;
  bool ok;
  double number;     // expected numeric value (integers and reals)
  const char* text;  // expected text for VT_BSTR
};

TEST(COleVariant, TextConvertsToColumnTypes) {
  // Halves round to the even neighbour: "2.5" gives 2 and "3.5" gives 4. 70000 is above the VT_I2
  // limit of 32767, and 256 is above the VT_UI1 limit of 255. Any number but zero becomes true,
  // stored as -1.
  const ChangeCase cases[] = {
      {"42", VT_I4, true, 42, nullptr},        {" -7 ", VT_I2, true, -7, nullptr},
      {"2.5", VT_I4, true, 2, nullptr},        {"3.5", VT_I4, true, 4, nullptr},
      {"70000", VT_I2, false, 0, nullptr},     {"abc", VT_I4, false, 0, nullptr},
      {"", VT_I4, false, 0, nullptr},          {"1.25", VT_R8, true, 1.25, nullptr},
      {"1e3", VT_R4, true, 1000, nullptr},     {"True", VT_BOOL, true, -1, nullptr},
      {"false", VT_BOOL, true, 0, nullptr},    {"0", VT_BOOL, true, 0, nullptr},
      {"5", VT_BOOL, true, -1, nullptr},       {"3/5/2000", VT_DATE, true, 36590, nullptr},
      {"12x", VT_DATE, false, 0, nullptr},     {"255", VT_UI1, true, 255, nullptr},
      {"256", VT_UI1, false, 0, nullptr},
  };
  for (const ChangeCase& c : cases) {
    COleVariant v(c.from);
    VARIANT out;
    // The conversion clears its destination before writing, so the destination must hold a valid
    // type and not stack garbage.
    VariantInit(&out);
    HRESULT hr = VariantChangeType(&out, &v, 0, c.to);
    EXPECT_EQ(SUCCEEDED(hr), c.ok) << c.from << " -> " << c.to;
    if (!c.ok || FAILED(hr)) continue;
    ASSERT_EQ(out.vt, c.to);
    double got = 0;
    // The value sits in a union, so it has to be read through the member that belongs to its type.
    switch (c.to) {
      case VT_I2: got = out.iVal; break;
      case VT_I4: got = out.lVal; break;
      case VT_R4: got = out.fltVal; break;
      case VT_R8: got = out.dblVal; break;
      case VT_BOOL: got = out.boolVal; break;
      case VT_DATE: got = out.date; break;
      case VT_UI1: got = out.bVal; break;
    }
    EXPECT_DOUBLE_EQ(got, c.number) << c.from;
    VariantClear(&out);
  }
}

TEST(COleVariant, ValuesConvertToText) {
  // 0.1f must come out with the precision of a float; widened to double first, it would print as
  // 0.100000001490116. True becomes "-1", its stored number, and an empty variant becomes empty
  // text.
  struct {
    COleVariant v;
    const char* text;
  } cases[] = {
      {COleVariant((LONG)-12), "-12"},
      {COleVariant((short)7), "7"},
      {COleVariant(2.5), "2.5"},
      {COleVariant(0.1f), "0.1"},
      {COleVariant((short)1, VT_BOOL), "-1"},
      {COleVariant(COleDateTime(2000, 3, 5, 14, 7, 9)), "3/5/2000 2:07:09 PM"},
      {COleVariant(), ""},
  };
  for (auto& c : cases) {
    // ChangeType converts in place, so it works on a copy and leaves the table row as it was.
    COleVariant v(c.v);
    v.ChangeType(VT_BSTR);
    ASSERT_EQ(v.vt, VT_BSTR);
    EXPECT_STREQ(v.bstrVal, c.text);
  }
}

TEST(COleVariant, NullDoesNotConvertAndThrows) {
  COleVariant n;
  n.vt = VT_NULL;
  // Without this flag the test would also pass if ChangeType returned without throwing.
  bool thrown = false;
  try {
    n.ChangeType(VT_I4);
  } catch (COleException* e) {
    thrown = true;
    EXPECT_EQ(e->m_sc, DISP_E_TYPEMISMATCH);
    char text[64];
    EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "Type mismatch.");
    // MFC exceptions are thrown as pointers, and whoever catches one frees it with Delete.
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  // A failed conversion must leave the old value in place.
  EXPECT_EQ(n.vt, VT_NULL);
}

TEST(COleVariant, ByReferenceValuesAreReadThrough) {
  short s = 12;
  VARIANT ref;
  VariantInit(&ref);
  // The variant holds the address of s and not its value. The conversion follows the pointer, so
  // the result is a plain VT_I4 of 12 with no tie to s.
  ref.vt = VT_BYREF | VT_I2;
  ref.piVal = &s;
  COleVariant v;
  v.ChangeType(VT_I4, &ref);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 12);
}

namespace {
// Counts references without ever deleting itself, so it can live on the stack. It starts at 1 for
// the test's own reference.
struct Counted : IDispatch {
  int refs = 1;
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
};
}  // namespace

TEST(COleVariant, DispatchPointersAreReferenceCounted) {
  Counted pic;
  {
    COleVariant v;
    v.vt = VT_DISPATCH;
    v.pdispVal = &pic;
    // The pointer was put into v by hand, so v's reference has to be added by hand too. With the
    // test's own and the one taken by the copy that makes 3; the two destructors bring it back to
    // 1.
    pic.AddRef();
    COleVariant copy(v);
    EXPECT_EQ(pic.refs, 3);
  }
  EXPECT_EQ(pic.refs, 1);
}

// Text is parsed as a date. A null variant and text that is no date give two different states,
// null and invalid, and neither throws.
TEST(COleDateTime, FromVariant) {
  COleDateTime t(COleVariant("3/5/2000"));
  EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(t.GetDay(), 5);
  COleVariant n;
  n.vt = VT_NULL;
  EXPECT_EQ(COleDateTime(n).GetStatus(), COleDateTime::null);
  EXPECT_EQ(COleDateTime(COleVariant("never")).GetStatus(), COleDateTime::invalid);
}
