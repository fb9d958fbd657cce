#pragma once

// Every fixed text that the program shows outside the report, in UTF-8, and
// the publisher's address that the report and the dialogs name.

namespace vemo {

inline constexpr const char* kApplicationTitle = "Vemo";
inline constexpr const char* kPublisherUrl = "https://qinghe.example.com";

inline constexpr const char* kMsgEnterLoads = "请输入作用力！";
inline constexpr const char* kMsgNoBolts = "未输入螺栓！";
inline constexpr const char* kMsgGridFieldEmpty = "有未填入的数据！";

// Refusals of a calculation whose result would not be a number.
inline constexpr const char* kMsgShearCoincident =
    "各螺栓到形心的距离均为零（只有一个螺栓，或所有螺栓重合），"
    "∑(△x)²＋∑(△y)² 为零，弯矩无法分配到螺栓上。"
    "请至少输入两个不重合的螺栓。计算书未生成。";
inline constexpr const char* kMsgTensionOneRow =
    "各螺栓到形心线的距离均为零（只有一个螺栓，或所有螺栓在同一水平线上），"
    "∑y² 为零，弯矩无法分配到螺栓上。"
    "请输入不在同一水平线上的螺栓。计算书未生成。";
inline constexpr const char* kMsgTensionAxisRow =
    "所有螺栓都在转动轴（y＝y_min 的水平线）上，到转动轴的距离之和∑y² 为零，"
    "拉力无法分配到螺栓上。请输入不在同一水平线上的螺栓。计算书未生成。";
// Followed by the bolt's number and kMsgNotFiniteTail.
inline constexpr const char* kMsgNotFiniteHead = "第";
inline constexpr const char* kMsgNotFiniteTail =
    "号螺栓的内力超出了数值范围，不是有限数。请检查荷载和螺栓坐标是否过大。计算书未生成。";
// A part of the report other than a bolt's block, followed by kMsgValueNotFiniteTail.
inline constexpr const char* kMsgValueNotFiniteTail =
    "超出了数值范围，不是有限数。请检查荷载和螺栓坐标是否过大。计算书未生成。";
inline constexpr const char* kTopicCentroid = "螺栓形心坐标";
inline constexpr const char* kTopicLoadShares = "荷载平均分配到各螺栓的力（N/n、V/n）";
inline constexpr const char* kTopicSumsOfSquares = "螺栓距离的平方和";
inline constexpr const char* kTopicRotationAxis = "转动轴位置 y_min 或偏心距 e";
inline constexpr const char* kTopicCapacityCheck = "螺栓承载力验算";
inline constexpr const char* kTopicGeneratedCombination = "由荷载工况生成的荷载组合";

// Refusals of a capacity check whose inputs do not fit together; no report.
inline constexpr const char* kMsgCheckKindOrdinary = "承载力验算：螺栓为普通螺栓，连接类型须为普通螺栓。计算书未生成。";
inline constexpr const char* kMsgCheckKindHighStrength =
    "承载力验算：螺栓为高强度螺栓，连接类型须为摩擦型或承压型。计算书未生成。";
inline constexpr const char* kMsgCheckGradeOrdinary =
    "承载力验算：普通螺栓的性能等级须为4.6、4.8、5.6或8.8级。计算书未生成。";
inline constexpr const char* kMsgCheckGradeFriction =
    "承载力验算：摩擦型高强度螺栓的性能等级须为8.8S或10.9S级。计算书未生成。";
inline constexpr const char* kMsgCheckGradeBearing =
    "承载力验算：承压型高强度螺栓的性能等级须为8.8或10.9级。计算书未生成。";
inline constexpr const char* kMsgCheckDiameter = "承载力验算：螺栓直径须为M16、M20、M22、M24、M27或M30。计算书未生成。";
inline constexpr const char* kMsgCheckSteel = "承载力验算：钢材须为Q235、Q355、Q390、Q420或Q460。计算书未生成。";
inline constexpr const char* kMsgCheckShearPlanes = "承载力验算：受剪面数n_v须为1～10的整数。计算书未生成。";
inline constexpr const char* kMsgCheckThickness =
    "承载力验算：同一受力方向承压构件的较小总厚度∑t须大于0 mm。计算书未生成。";
inline constexpr const char* kMsgCheckFrictionPlanes = "承载力验算：传力摩擦面数n_f须为1～10的整数。计算书未生成。";
inline constexpr const char* kMsgCheckSurfaceNotAllowed =
    "承载力验算：Q420、Q460钢的连接处构件接触面不允许采用“钢丝刷清除浮锈或未经处理的干净轧制面”，"
    "请选择其他处理方法。计算书未生成。";
inline constexpr const char* kMsgCheckSlipCoefficient = "承载力验算：抗滑移系数μ须大于0且不大于0.5。计算书未生成。";
inline constexpr const char* kMsgCheckHole = "承载力验算：孔型须为标准孔、大圆孔或槽孔。计算书未生成。";

// A number field whose text is not wholly a number, refused by the command
// that reads it: the field's name, kMsgFieldNotNumber, the text as typed,
// then what the command did not do.
inline constexpr const char* kMsgFieldNotNumber = "不是一个数：“";
inline constexpr const char* kMsgFieldNotNumberCalculate = "”。每个输入框只能填一个数。计算书未生成。";
inline constexpr const char* kMsgFieldNotNumberAdd = "”。每个输入框只能填一个数。未添加螺栓。";
inline constexpr const char* kMsgFieldNotNumberModify = "”。每个输入框只能填一个数。未修改螺栓。";
inline constexpr const char* kMsgFieldNotNumberApply = "”。每个输入框只能填一个数。未应用。";
inline constexpr const char* kMsgFieldNotNumberCheck = "”。每个输入框只能填一个数。";
// The note such a field shows as it is typed.
inline constexpr const char* kMsgFieldNoteNotNumber = "不是一个数，不被接受：每个输入框只能填一个数";
// A quick modeling spacing that is not greater than 0: the field's name,
// this, the text, then kMsgGridSpacingTail.
inline constexpr const char* kMsgGridSpacingNotPositive = "须为大于0的数：“";
inline constexpr const char* kMsgGridSpacingTail = "”。未应用。";
// The number fields' names as the refusals name them.
inline constexpr const char* kFieldGridRows = "行数";
inline constexpr const char* kFieldGridColumns = "列数";
inline constexpr const char* kFieldRowSpacing = "行距";
inline constexpr const char* kFieldColumnSpacing = "列距";
inline constexpr const char* kFieldShearPlanes = "受剪面数";
inline constexpr const char* kFieldBearingThickness = "承压板厚∑t";
inline constexpr const char* kFieldFrictionPlanes = "摩擦面数";
inline constexpr const char* kFieldSlipCoefficient = "抗滑移系数μ";
// The detailing dialog's fields left empty where they must be given.
inline constexpr const char* kMsgDetailingDistanceEmpty = "构造检查：有板件时须填写板件各边到外排螺栓的距离：“";
inline constexpr const char* kMsgDetailingDistanceEmptyTail = "”未填写。";
inline constexpr const char* kMsgDetailingLengthEmpty = "构造检查：选择“输入长度”时须填写连接长度l1。";

// Refusals of a detailing check whose inputs do not fit the case; no report.
inline constexpr const char* kMsgDetailingChoice = "构造检查：有参数不在可选范围内。计算书未生成。";
inline constexpr const char* kMsgDetailingHoleDiameter =
    "构造检查：孔径d0须大于螺栓直径d，且不大于d＋10 mm。计算书未生成。";
inline constexpr const char* kMsgDetailingThickness = "构造检查：外层较薄板件的厚度t须大于0 mm。计算书未生成。";
inline constexpr const char* kMsgDetailingLongJoint = "构造检查：连接长度l1须大于0 mm。计算书未生成。";
inline constexpr const char* kMsgDetailingPlateOrder =
    "构造检查：板件的左边须在右边的左侧，下边须在上边的下方，且都是有限数。计算书未生成。";
// Followed by the bolt's number, its coordinates, the plate's edges and kMsgDetailingBoltOutsideTail.
inline constexpr const char* kMsgDetailingBoltOutsideHead = "构造检查：第";
inline constexpr const char* kMsgDetailingBoltOutsideTail =
    "上或板件以外。请检查板件各边到螺栓的距离或螺栓坐标。计算书未生成。";
inline constexpr const char* kMsgDetailingBearingHole =
    "构造检查：承压型高强度螺栓连接只能采用标准孔（第11.5.1条），不能采用大圆孔或槽孔。计算书未生成。";
inline constexpr const char* kMsgDetailingStiffenedEdge =
    "构造检查：“外排沿型钢加强的边缘”只适用于高强度螺栓（表11.5.2注2）。计算书未生成。";
inline constexpr const char* kMsgDetailingIncreaseEndPlate =
    "构造检查：第11.4.4条螺栓数目的增加不适用于端板连接（螺栓受拉）。计算书未生成。";
inline constexpr const char* kMsgDetailingIncreaseFriction =
    "构造检查：第11.4.4条填板和单面连接的螺栓数目增加不适用于摩擦型高强度螺栓连接。计算书未生成。";

// The capacity check dialog's slip coefficient: the surface list's entry for
// a μ typed in, and the note beside the μ field.
inline constexpr const char* kTextTypedSlip = "自行输入抗滑移系数μ";
inline constexpr const char* kTextSlipRange = "0 ＜ μ ≤ 0.5";
inline constexpr const char* kTextSlipTabulated = "按表11.4.2-1取值";
inline constexpr const char* kTextSlipNotAllowed = "该钢材不允许采用此处理方法";

// A case file whose load text a single-line field cannot show as it is (a
// line break): not opened, so that no run reads a different number. The
// field's name goes between the two.
inline constexpr const char* kMsgLoadTextNotShownHead = "算例文件中";
inline constexpr const char* kMsgLoadTextNotShownTail =
    "的文本含有换行符，单行输入框无法原样显示；为免按与文件不同的数值计算，未打开此文件。";

inline constexpr const char* kMsgCoordinateNotFinite = "输入的螺栓坐标超出了数值范围，不是有限数。请检查X、Y中的数值。";
inline constexpr const char* kMsgBoltTableFull = "螺栓数量已达上限（100个），不能再添加。";
inline constexpr const char* kMsgGridTooMany = "网格螺栓数超过上限100个（行数×列数不能大于100），未应用。";
inline constexpr const char* kMsgGridCountNotWhole = "行数、列数须为不小于1的整数，未应用。";
inline constexpr const char* kMsgGridOutOfRange =
    "网格坐标超出范围（行距、列距过大，坐标须在 ±2147483647 mm 以内），未应用。";

inline constexpr const char* kMsgReportNotEncodable = "计算书含有无法用GBK编码的字符，未生成。";

// Followed by the path and the system's reason.
inline constexpr const char* kMsgReportNotWritten = "计算书文件无法写入：";
// The reason when the path names a block device, a disk or a partition.
inline constexpr const char* kMsgReasonBlockDevice = "这是块设备（磁盘或分区），计算书不写入块设备";

// The status text of the main dialog naming the chosen calculation type.
inline constexpr const char* kTypeLeftText = "您选择了：第一种（左侧）类型计算；程序提醒您螺栓宜对称布置";
inline constexpr const char* kTypeRightText = "您选择了：第二种（右侧）类型计算；程序提醒您螺栓宜对称布置";

// A report shown once the inputs have changed since its run.
inline constexpr const char* kMsgReportOutdated = "已过期：输入已改变，此计算书不对应当前的输入，请重新计算。";

// Parts of the texts that name a row, a column or a bolt by its number:
// kMsgOrdinal, the number, then the unit ("第3行", "第2个螺栓").
inline constexpr const char* kMsgOrdinal = "第";
inline constexpr const char* kMsgRowUnit = "行";
inline constexpr const char* kMsgColumnUnit = "列";
inline constexpr const char* kMsgBoltUnit = "个螺栓";

// A case file that is not valid, for the desktop program (vemo-calc names the
// same faults in English). Most follow the JSON path of the member at fault.
inline constexpr const char* kCaseMsgNotJson = "不是有效的JSON文本";
inline constexpr const char* kCaseMsgNumberTooLarge = "数值超出范围";
inline constexpr const char* kCaseMsgNotObject = "不是Vemo算例文件（须为JSON对象）";
inline constexpr const char* kCaseMsgNotVemoCase = "不是Vemo算例文件（须为\"vemo-case\"）";
inline constexpr const char* kCaseMsgBadVersion = "须为正整数";
// Followed by the key and kCaseMsgUnknownKeyTail.
inline constexpr const char* kCaseMsgUnknownKeyHead = "未知的键“";
inline constexpr const char* kCaseMsgUnknownKeyTail = "”";
// Follows the unknown key of a newer file: the version numbers go between.
inline constexpr const char* kCaseMsgNewerHead = "（文件为第";
inline constexpr const char* kCaseMsgNewerMiddle = "版格式，本程序只能读取第";
inline constexpr const char* kCaseMsgNewerTail = "版）";
inline constexpr const char* kCaseMsgTypeChoices = "须为\"shear\"或\"tension\"";
inline constexpr const char* kCaseMsgKindChoices = "须为\"high-strength\"或\"ordinary\"";
inline constexpr const char* kCaseMsgMustBeText = "须为文本，即输入框中的文字（如\"100\"）";
inline constexpr const char* kCaseMsgBoltsNotArray = "须为[x, y]坐标对的数组";
// Followed by the count and kCaseMsgTooManyBoltsTail.
inline constexpr const char* kCaseMsgTooManyBoltsHead = "共有";
inline constexpr const char* kCaseMsgTooManyBoltsTail = "个螺栓，最多100个";
inline constexpr const char* kCaseMsgNotPair = "须为坐标对[x, y]";
inline constexpr const char* kCaseMsgXOf = "的X坐标";
inline constexpr const char* kCaseMsgYOf = "的Y坐标";
inline constexpr const char* kCaseMsgCoordinateType = "须为数字或文本";
inline constexpr const char* kCaseMsgEmptyCoordinate = "为空文本";
// After the coordinate's text in quotes.
inline constexpr const char* kCaseMsgCoordinateNotFinite = "超出了数值范围，不是有限数";
inline constexpr const char* kCaseMsgTableRefused = "螺栓表不能接受这些螺栓";
// After kCaseMsgNotJson.
inline constexpr const char* kCaseMsgNulByte = "（含NUL字节；算例文件是文本，只含一个JSON对象）";
inline constexpr const char* kCaseMsgBoltsOrGrid = "只能给出bolts和grid之一";
inline constexpr const char* kCaseMsgGridNotObject = "须为含rows、columns、rowSpacing、columnSpacing的对象";
inline constexpr const char* kCaseMsgMissing = "缺少";
// Followed by where in the "check" member and what is wrong.
inline constexpr const char* kCaseMsgCheckHead = "承载力验算参数有误：";
inline constexpr const char* kCaseMsgEmptyGridField = "为空（有未填入的数据！）";
// Followed by where in "loadCases" or "generator" and what is wrong.
inline constexpr const char* kCaseMsgLoadCasesHead = "荷载工况参数有误：";
inline constexpr const char* kCaseMsgProjectHead = "计算书信息有误：";

// Load cases refused by the combination generator. The case is named by
// kMsgLoadCaseHead, its name and kMsgLoadCaseNameTail; a field by its label.
inline constexpr const char* kMsgNoLoadCases = "未输入荷载工况！";
inline constexpr const char* kMsgLoadCaseHead = "荷载工况“";
inline constexpr const char* kMsgLoadCaseNameTail = "”";
// After kMsgOrdinal and the case's number.
inline constexpr const char* kMsgLoadCaseNameBlank = "个荷载工况没有名称。";
// After the case.
inline constexpr const char* kMsgLoadCaseNameRepeated = "的名称重复：组合按名称写出，每个工况须有不同的名称。";
// After the case and the field; then the text in quotes and "。".
inline constexpr const char* kMsgLoadCaseNotNumber = "不是数值：";
inline constexpr const char* kMsgLoadCaseOutOfRange = "超出了数值范围：";
inline constexpr const char* kMsgLoadCasePsiRange = "须为0～1之间的数：";
inline constexpr const char* kMsgDesignLifeChoices = "设计工作年限须为5、50或100年。";
inline constexpr const char* kMsgWindInSeismicChoices = "地震组合中风荷载的组合值系数ψw须为0或0.2。";
inline constexpr const char* kMsgTooManyGeneratedRows =
    "生成的荷载组合超过200组。请减少荷载工况，或把不同时作用的工况放入同一互斥组。";

// Coordinates pasted or imported as a list.
inline constexpr const char* kMsgCoordinatesNone = "没有找到坐标：每行应为X、Y两个数，以制表符、逗号、分号或空格分开。";
// After kMsgOrdinal, the line number and kMsgRowUnit; then the row, then kMsgCoordinateRowBadTail.
inline constexpr const char* kMsgCoordinateRowBad = "不是X、Y两个数：“";
inline constexpr const char* kMsgCoordinateRowBadTail = "”。未添加任何螺栓。";
// After kMsgOrdinal, the line number and kMsgRowUnit.
inline constexpr const char* kMsgCoordinatesTooMany = "将是第101个螺栓，超过上限100个。未添加任何螺栓。";
// Followed by the count, kMsgBoltUnit and "。".
inline constexpr const char* kMsgCoordinatesAdded = "已添加";
// After the rows (kMsgOrdinal, numbers joined by "、", kMsgRowUnit), and
// kMsgCoordinatesMoreRows with the count when there are more than can be listed.
inline constexpr const char* kMsgCoordinatesMoreRows = "等";
inline constexpr const char* kMsgCoordinatesDuplicates = "与已有螺栓重合，已跳过。";

// Load combinations: the situations as the table and the report name them,
// and a row without a name ("组合3").
inline constexpr const char* kSituationPersistentText = "非抗震";
inline constexpr const char* kSituationSeismicText = "抗震";
inline constexpr const char* kSituationVerticalSeismicText = "仅竖向地震";
inline constexpr const char* kCombinationDefaultName = "组合";
// The γ0 choices with the safety grades they stand for.
inline constexpr const char* kGamma0GradeOneText = "1.1（安全等级一级）";
inline constexpr const char* kGamma0GradeTwoText = "1.0（安全等级二级）";
inline constexpr const char* kGamma0GradeThreeText = "0.9（安全等级三级）";
inline constexpr const char* kMsgTooManyCombinations = "荷载组合超过上限200组，未计算。计算书未生成。";
// A row's refusal: kMsgOrdinal, the row number, kMsgCombinationUnit, then
// "的", the field (N, V or M), kMsgCombinationNotNumber, the text and
// kMsgCombinationNotNumberTail; or after kMsgCombinationUnit "：" and the
// refusal of its calculation.
inline constexpr const char* kMsgCombinationUnit = "组荷载组合";
inline constexpr const char* kMsgCombinationNotNumber = "不是一个数：“";
inline constexpr const char* kMsgCombinationNotNumberTail = "”。每格只能填一个数（空格按0计）。计算书未生成。";
inline constexpr const char* kMsgCombinationNotFinite = "超出了数值范围：“";
inline constexpr const char* kMsgCombinationNotFiniteTail = "”。计算书未生成。";
inline constexpr const char* kMsgCombinationResultNotFinite =
    "的计算结果超出了数值范围，不是有限数。请检查荷载和螺栓坐标是否过大。计算书未生成。";
// Case files with combinations.
inline constexpr const char* kCaseMsgLoadsOrCombinations = "只能给出N、V、M和combinations之一";
inline constexpr const char* kCaseMsgCombinationsNotArray = "须为荷载组合的数组";
// Case files with load cases.
inline constexpr const char* kCaseMsgLoadCasesAlone =
    "有loadCases时荷载组合由程序生成，不能再给出N、V、M或combinations";
inline constexpr const char* kCaseMsgNoLoadCases = "须至少有一个荷载工况";
inline constexpr const char* kCaseMsgGeneratorWithoutLoadCases = "只能与loadCases一起给出";
// Followed by the count and kCaseMsgTooManyCombinationsTail.
inline constexpr const char* kCaseMsgTooManyCombinationsTail = "组荷载组合，最多200组";
inline constexpr const char* kCaseMsgCombinationNotObject = "须为含name、situation、N、V、M的对象";
inline constexpr const char* kCaseMsgSituationChoices = "须为\"persistent\"、\"seismic\"或\"vertical-seismic\"";
inline constexpr const char* kCaseMsgGamma0Choices = "须为\"0.9\"、\"1.0\"或\"1.1\"";
inline constexpr const char* kCaseMsgMustBeBool = "须为true或false";

}  // namespace vemo
